/*
 * Turns arbitrary bytes into one-line text and back. escapeBytes consults escapeForByte before it
 * falls back to a copy or to \xNN, and unescapeBytes undoes this with escapeForLetter and hexValue
 * over the same tables.
 */
#include "sim/text_escape.h"

#include <array>

namespace kvx::sim {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

struct NamedEscape {
    char byte;
    char letter;
};

constexpr std::array<NamedEscape, 4> kNamedEscapes{{{'\r', 'r'}, {'\n', 'n'}, {'\t', 't'}, {'\\', '\\'}}};

const NamedEscape* escapeForByte(char byte) {
    for (const auto& escape : kNamedEscapes) {
        if (escape.byte == byte) return &escape;
    }
    return nullptr;
}

const NamedEscape* escapeForLetter(char letter) {
    for (const auto& escape : kNamedEscapes) {
        if (escape.letter == letter) return &escape;
    }
    return nullptr;
}

int hexValue(char c) {
    // Setting bit 0x20 folds 'A' to 'F' onto 'a' to 'f', so both cases decode to the digit's
    // position, e.g. 'B' becomes 'b' and gives 11.
    const auto pos = kHexDigits.find(static_cast<char>(c | 0x20));
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

}  // namespace

std::string escapeBytes(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // The named table is checked first, so the backslash, though printable, comes out doubled
        // instead of copied.
        if (const auto* escape = escapeForByte(c)) {
            out += '\\';
            out += escape->letter;
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            // The high nibble comes first: byte 0x83 gives 8 and 3, so the output is "\x83".
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0x0F];
        }
    }
    return out;
}

std::optional<std::string> unescapeBytes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == 'x') {
            // All four characters must be present: "\x4" has size 3, so i + 3 = 3 is past the end
            // and the text is refused.
            if (i + 3 >= text.size()) return std::nullopt;
            const int high = hexValue(text[i + 2]);
            const int low = hexValue(text[i + 3]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 3;
        } else if (const auto* escape = i + 1 < text.size() ? escapeForLetter(text[i + 1]) : nullptr) {
            out += escape->byte;
            i += 1;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace kvx::sim
