// Text between the widgets (UTF-8) and the record (the device's CP932 bytes).
//
// What the user types becomes device bytes only when it is safe to put into one command line: a text holding
// a carriage return, a line feed or any other control character, or a character CP932 cannot represent, is
// refused, and the page then shows the item's input message. Values read from the device are shown decoded,
// with any byte that is not CP932 shown as U+FFFD.
//
// Adding an area needs nothing here: its text steps (page_plan.h) go through these two functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kvx::settings {

// The CP932 bytes for a text typed by the user, or nullopt when it must be refused.
std::optional<std::string> DeviceTextFromInput(std::string_view utf8);

// The text to show for a value held as device bytes.
std::string DisplayTextFromDevice(std::string_view cp932);

// True when the bytes hold a control character (0x00-0x1F or 0x7F). CP932 trail bytes are never in that
// range, so the bytes can be scanned one by one.
bool HasControlByte(std::string_view bytes);

}  // namespace kvx::settings
