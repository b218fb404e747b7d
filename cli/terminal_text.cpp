/*
 * Escapes the control bytes of UTF-8 text one byte at a time. TAB always passes, and with kKept so
 * do LF and the CR of a CR LF pair. Other C0 bytes and DEL become "\xNN", and a C1 character (0xC2
 * followed by 0x80 to 0x9F) becomes "\xNN" of its second byte. Every other byte, other multibyte
 * UTF-8 included, is copied unchanged.
 */
#include "cli/terminal_text.h"

namespace kvx::cli {

namespace {

void AppendEscaped(std::string& out, unsigned code) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    // The high and low nibbles pick lowercase hex digits; for example, ESC (27) gives "\x1b".
    out += kHex[(code >> 4) & 0x0F];
    out += kHex[code & 0x0F];
}

}  // namespace

std::string TerminalText(std::string_view text, LineEnds lineEnds) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool lineEnd = lineEnds == LineEnds::kKept &&
                             (byte == '\n' || (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n'));
        if (byte == '\t' || lineEnd) {
            out += static_cast<char>(byte);
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendEscaped(out, byte);
        } else if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // U+0080 to U+009F, the C1 controls (U+009B is a second way to start an escape sequence).
            AppendEscaped(out, static_cast<unsigned char>(text[++i]));
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

std::string QuotedText(std::string_view text) { return "\"" + TerminalText(text, LineEnds::kEscaped) + "\""; }

}  // namespace kvx::cli
