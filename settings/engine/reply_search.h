// Where a load finds a key's value in a reply, beyond the plain reply value rule (reply_value.h): keys that
// must start a line, a search bounded to the block under a heading or started at an anchor, a value that
// follows its key without the usual separator, and the reply's whole text after the echoed command.
//
// A block is the heading's line and the lines under it that are indented deeper than the heading itself
// ("lan0:" then "  control: 1", "  key: abc" up to the next line that starts at the heading's column, such
// as "lan1:"). The heading must start a line; its own leading blanks count as its indentation.
//
// With lineStart a key matches only where a line starts with it ("active:" never matches inside
// "pppoe_active:", "address:" never inside "  pri_address:"), so such keys read right in any line order.
//
// Adding an area needs nothing here: its load rows (area_table.h) say which of these a key uses.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kvx::settings {

struct KeySearch {
    bool lineStart = false;      // the key must start a line
    bool skipSeparator = true;   // the character after the key (normally a space) is not part of the value
    std::string anchor;          // search from the anchor's first occurrence on
    std::string block;           // search only inside the block under this heading
};

// The value of `key` in `reply` searched as `how` says, at most maxLength bytes (never cutting a CP932
// character); empty when the key, the anchor or the heading is missing.
std::string FindReplyValue(std::string_view reply, std::string_view key, const KeySearch& how,
                           std::size_t maxLength);

// The block under `heading` (see above); empty when no line starts with the heading.
std::string_view ReplyBlock(std::string_view reply, std::string_view heading);

// The 1-based position of the first case-insensitive occurrence of `key` at the start of a line, 0 if none.
std::size_t FindAtLineStart(std::string_view text, std::string_view key);

// The reply after the echoed command (its text without the line end) to the end, less the last two
// characters (the prompt's end), at most maxLength bytes; the whole reply less two when there is no echo.
std::string ReplyTextAfterEcho(std::string_view reply, std::string_view command, std::size_t maxLength);

// The blank-separated words of a text.
std::vector<std::string> BlankSeparatedWords(std::string_view text);

// The text without leading and trailing blanks.
std::string_view TrimBlanks(std::string_view text);

}  // namespace kvx::settings
