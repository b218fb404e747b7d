// C-style escaping of raw bytes, so that any byte string fits on one line of a text file.
//
// Printable ASCII stays as it is, except the backslash, which is doubled. CR, LF and tab become \r, \n and
// \t; every other byte (control characters, 0x7F and all bytes from 0x80, so CP932 text too) becomes \xNN
// with two lower-case hexadecimal digits. unescapeBytes() reverses exactly this form and refuses anything
// else.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kvx::sim {

std::string escapeBytes(std::string_view bytes);

// The original bytes, or nullopt for a stray backslash or a malformed \x sequence.
std::optional<std::string> unescapeBytes(std::string_view text);

}  // namespace kvx::sim
