// The reply value rule: how every load reads one value out of a device reply.
//
// A reply is lines of "key: value" ending in CR LF. The value of a key is found by a case-insensitive search
// for the first line that starts with the key (keys carry their indentation where the device indents a
// sub-key, "  lan0:" under "address"); a key anywhere else in a line, such as inside a value a user typed,
// never matches. The value starts one character after the key (the separator after the colon) and runs to
// the line's end or the end of the reply; at most maxLength bytes of it are kept (54 unless the area says
// otherwise), never cutting a CP932 double-byte character in half. A key missing from the reply gives the
// empty value, so a number reads 0.
//
// Adding an area: its table names keys and conversions (area_table.h); the conversions live here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvx::settings {

constexpr std::size_t kReplyValueLength = 54;

// The value of `key` in `reply` (CP932 bytes, unchanged).
std::string ReplyValue(std::string_view reply, std::string_view key,
                       std::size_t maxLength = kReplyValueLength);

// The decimal value of a text as the device's numbers are read: leading blanks skipped, an optional sign,
// digits up to the first non-digit; a text without leading digits is 0. Saturates instead of overflowing.
std::int64_t DecimalValue(std::string_view text);

// An address as it is held: "0.0.0.0" becomes the empty text, anything else stays.
std::string HeldAddress(std::string_view text);

}  // namespace kvx::settings
