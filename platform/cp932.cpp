#include "platform/cp932.h"

#include <iconv.h>

#include <cerrno>

namespace kvx::platform {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

constexpr bool isCp932TrailByte(unsigned char byte) { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

// Bytes the character starting at `text[at]` occupies: two for a lead byte followed by a possible second
// byte, else one (so a broken pair never swallows the line end or the ASCII character after it).
std::size_t charLength(std::string_view text, std::size_t at) {
    return at + 1 < text.size() && isCp932LeadByte(static_cast<unsigned char>(text[at])) &&
                   isCp932TrailByte(static_cast<unsigned char>(text[at + 1]))
               ? 2
               : 1;
}

// One iconv conversion descriptor, closed when it goes out of scope. A descriptor carries state, so each
// conversion opens its own and the functions stay safe to call from any thread.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) ::iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts `input` into `out` as far as it is valid. Returns the number of input bytes left unconverted
    // (0 when all of it converted); the bytes at that point are invalid or incomplete.
    std::size_t convert(std::string_view input, std::string& out) {
        char* in = const_cast<char*>(input.data());  // iconv's interface is not const-correct; it only reads
        std::size_t inLeft = input.size();
        while (inLeft > 0) {
            const std::size_t used = out.size();
            out.resize(used + inLeft * 3 + 16);  // CP932 to UTF-8 grows by at most 3 per byte
            char* dst = out.data() + used;
            std::size_t outLeft = out.size() - used;
            const std::size_t result = ::iconv(cd_, &in, &inLeft, &dst, &outLeft);
            const int error = errno;
            out.resize(out.size() - outLeft);
            if (result != static_cast<std::size_t>(-1)) break;
            if (error != E2BIG) break;
        }
        return inLeft;
    }

  private:
    iconv_t cd_;
};

std::optional<std::string> convertStrict(const char* to, const char* from, std::string_view input) {
    Converter converter(to, from);
    if (!converter.ok()) return std::nullopt;
    std::string out;
    if (converter.convert(input, out) != 0) return std::nullopt;
    return out;
}

}  // namespace

std::optional<std::string> cp932ToUtf8(std::string_view cp932) {
    return convertStrict("UTF-8", "CP932", cp932);
}

std::optional<std::string> utf8ToCp932(std::string_view utf8) {
    return convertStrict("CP932", "UTF-8", utf8);
}

std::string cp932ToUtf8Lossy(std::string_view cp932) {
    Converter converter("UTF-8", "CP932");
    std::string out;
    while (!cp932.empty()) {
        const std::size_t left = converter.ok() ? converter.convert(cp932, out) : cp932.size();
        if (left == 0) break;
        cp932.remove_prefix(cp932.size() - left);
        // Replace the whole character that failed: an unmapped pair becomes one U+FFFD, not a U+FFFD and a
        // stray ASCII character made of its second byte.
        out += kReplacement;
        cp932.remove_prefix(charLength(cp932, 0));
    }
    return out;
}

std::string_view cp932Prefix(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + charLength(text, end);
        if (next > maxBytes) break;
        end = next;
    }
    return text.substr(0, end);
}

std::size_t cp932Find(std::string_view text, char ch, std::size_t from) {
    for (std::size_t at = from; at < text.size(); at += charLength(text, at)) {
        if (text[at] == ch) return at;
    }
    return std::string_view::npos;
}

}  // namespace kvx::platform
