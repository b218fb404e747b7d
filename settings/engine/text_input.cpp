/*
 * Converts between typed UTF-8 text and device CP932 bytes. Typed text is refused if it holds any
 * C0 control, DEL or C1 control, checked before conversion; device bytes are decoded without ever
 * failing.
 */
#include "settings/engine/text_input.h"

#include <algorithm>

#include "platform/cp932.h"

namespace kvx::settings {

namespace {

// C1 control characters (U+0080-U+009F) are encoded in UTF-8 as C2 80 to C2 9F.
bool HasC1Control(std::string_view utf8) {
    // Each adjacent byte pair is checked, so a C2 85 pair (U+0085) is caught wherever it starts,
    // and a text shorter than two bytes holds none.
    for (std::size_t i = 0; i + 1 < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const auto next = static_cast<unsigned char>(utf8[i + 1]);
        if (lead == 0xC2 && next >= 0x80 && next <= 0x9F) return true;
    }
    return false;
}

}  // namespace

bool HasControlByte(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

std::optional<std::string> DeviceTextFromInput(std::string_view utf8) {
    if (HasControlByte(utf8) || HasC1Control(utf8)) return std::nullopt;
    return platform::utf8ToCp932(utf8);
}

std::string DisplayTextFromDevice(std::string_view cp932) { return platform::cp932ToUtf8Lossy(cp932); }

}  // namespace kvx::settings
