// The "登録情報" box of the table dialogs: the device's table as its show command answered it.
//
// The reply is the echoed command line, the table's lines and the prompt. The box shows the table's lines
// only: the echo is skipped when the reply starts with it, the prompt (serial "\r\n# ", telnet "\r\n#" or
// "\r\n>") is dropped only when the reply ends with it, the line ends before the first line (the echo's CR
// LF or CR, CR LF) are dropped, the CP932 bytes are decoded and CR LF becomes a line
// break. The whole table is shown, however long.
#pragma once

#include <string>
#include <string_view>

namespace kvx::settings {

// The text to show (UTF-8, lines separated by "\n") for `reply`, the answer to `command` (with its "\r").
std::string TableListingText(std::string_view reply, std::string_view command);

}  // namespace kvx::settings
