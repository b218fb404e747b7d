// CP932 (the Windows variant of Shift-JIS) and UTF-8.
//
// Bytes to and from the device, configuration values and archive lines stay CP932 throughout the programs;
// these functions convert only at the edges, for display and for what the user types. The conversions run
// through iconv's "CP932" table, so the Windows mappings hold: 0x5C is the backslash, 0x7E the tilde, 81 60
// is U+FF5E (fullwidth tilde) and 81 7C is U+FF0D (fullwidth hyphen-minus); 0xA1-0xDF are the single-byte
// half-width katakana.
//
// The byte helpers below need no table: a CP932 character is one byte, or two when the first is a lead byte
// (0x81-0x9F, 0xE0-0xFC) and the second is 0x40-0xFC except 0x7F. Note that the second byte may be an ASCII
// character such as '[', ']', '\' or '|', so text that may hold CP932 is cut and scanned with these helpers,
// never byte by byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kvx::platform {

// The UTF-8 form, or nullopt when the input is not valid CP932 (also for a double-byte character cut short).
std::optional<std::string> cp932ToUtf8(std::string_view cp932);

// The UTF-8 form with every invalid byte (or unmapped double-byte pair) shown as U+FFFD. For display only.
std::string cp932ToUtf8Lossy(std::string_view cp932);

// The CP932 form, or nullopt when the input is not valid UTF-8 or holds a character CP932 cannot represent.
// Characters for which CP932 uses a Windows code point are also taken in their JIS form, as Linux input
// methods type them: U+301C wave dash -> 81 60, U+2212 minus -> 81 7C, U+2016 -> 81 61, U+00A5 yen -> 5C,
// U+203E overline -> 7E. Those do not convert back to the code point they came from.
std::optional<std::string> utf8ToCp932(std::string_view utf8);

// True for the first byte of a CP932 double-byte character.
constexpr bool isCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The longest start of `text` of at most `maxBytes` bytes that does not end in the middle of a double-byte
// character.
std::string_view cp932Prefix(std::string_view text, std::size_t maxBytes);

// The position of the first `ch` in `text` at or after `from` that is a character of its own (not the second
// byte of a double-byte character), or npos. `from` must be the start of a character.
std::size_t cp932Find(std::string_view text, char ch, std::size_t from = 0);

}  // namespace kvx::platform
