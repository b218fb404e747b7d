// Device text made harmless for a terminal: every control character that could move the cursor, retitle or
// clear the window, or hide what stands before it (C0 but TAB, DEL, the C1 range, ESC among them) is written
// as "\xNN" (ESC as "\x1b", U+009B as "\x9b"), so that what the user sees is what the device holds. The JSON
// forms escape by JSON's own rules instead; kvxctl send --raw writes the bytes as they came.
#pragma once

#include <string>
#include <string_view>

namespace kvx::cli {

enum class LineEnds {
    kKept,     // a text of several lines: LF and CR LF stay line ends (a lone CR is escaped)
    kEscaped,  // one value on one line: CR and LF are escaped too
};

// `text` (UTF-8) with its control characters escaped.
std::string TerminalText(std::string_view text, LineEnds lineEnds);

// A name or value that a user gave (on the command line or in an input file) quoted for a message, on one
// line with its control characters escaped: what a user passes on never drives the terminal either.
std::string QuotedText(std::string_view text);

}  // namespace kvx::cli
