// Where a load finds a key's value in a reply: the reply value rule (reply_value.h) and, beyond it, a search
// bounded to the block under a heading, a value that follows its key without the usual separator, and the
// reply's whole text after the echoed command.
//
// A key matches only where a line starts with it, its own leading blanks included ("active:" never matches
// inside "pppoe_active:", "address:" never inside "  pri_address:", and "  active:" only an indented line).
// The first such line wins. A value is the rest of its own line, so a value a user typed ("gw nat: 0") can
// never be taken for another key's line, whatever it holds.
//
// A block is the heading's line and the lines under it that are indented deeper than the heading itself
// ("lan0" then "  control: 1", "  key: abc" up to the next line that starts at the heading's column, such
// as "lan1"). The heading's line holds the heading alone (a colon and blanks after it allowed); its own
// leading blanks count as its indentation.
//
// Adding an area needs nothing here: its load rows (area_table.h) say which of these a key uses.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kvx::settings {

struct KeySearch {
    bool skipSeparator = true;   // the character after the key (normally a space) is not part of the value
    std::string block;           // search only inside the block under this heading
};

// The value of `key` in `reply` searched as `how` says, at most maxLength bytes (never cutting a CP932
// character); empty when the key or the heading is missing.
std::string FindReplyValue(std::string_view reply, std::string_view key, const KeySearch& how,
                           std::size_t maxLength);

// Whether `reply` holds a line of `key` searched as `how` says (FindReplyValue's empty value is then the
// device's, not a missing key's).
bool HoldsReplyKey(std::string_view reply, std::string_view key, const KeySearch& how);

// The block under `heading` (see above); empty when no line is the heading's.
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
