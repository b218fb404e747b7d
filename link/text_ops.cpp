/*
 * Searches, splits and compares device replies byte by byte, and each function first cuts its
 * inputs at the first NUL through UntilNul. FindText locates the first match, then in the stricter
 * modes checks it against the first word or the whole text with CompareNoCase. The first-word
 * check gets its word from ExtractToken with the space delimiter.
 */
#include "link/text_ops.h"

#include <algorithm>
#include <array>

namespace kvx::link {

unsigned char FoldCase(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

std::string_view UntilNul(std::string_view text) {
    const auto nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

namespace {

// The caller must keep pos + pattern.size() within text.size(); FindText does so by limiting pos
// to n - m.
bool SameAt(std::string_view text, std::size_t pos, std::string_view pattern, bool folded) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const auto a = static_cast<unsigned char>(text[pos + i]);
        const auto b = static_cast<unsigned char>(pattern[i]);
        if (folded ? FoldCase(a) != FoldCase(b) : a != b) return false;
    }
    return true;
}

// Indexed by TokenDelimiter. The NUL entry means no delimiter: the token runs to the end of the
// text.
constexpr std::array<char, 9> kDelimiters = {' ', '.', ',', '/', '-', ':', '*', '\r', '\0'};

}  // namespace

int FindText(std::string_view text, std::string_view pattern, int mode) {
    text = UntilNul(text);
    pattern = UntilNul(pattern);
    const std::size_t n = text.size();
    const std::size_t m = pattern.size();
    // This also rejects an empty text with a non-empty pattern. An empty pattern matches at
    // position 1 in mode 0.
    if (n < m) return 0;

    const bool folded = mode == kFindAnywhere || mode == kFindFirstWord || mode == kFindWhole;
    // First-word mode tries position 0 only, so the pattern must be a prefix. "show run" with
    // pattern "SHOW" matches at 1, and then the word "show" equals the pattern.
    const std::size_t last = mode == kFindFirstWord ? 0 : n - m;
    int result = 0;
    for (std::size_t pos = 0; pos <= last; ++pos) {
        if (SameAt(text, pos, pattern, folded)) {
            result = static_cast<int>(pos) + 1;
            break;
        }
    }
    if (mode == kFindAnywhere || result == 0) return result;
    if (mode == kFindFirstWord) {
        std::string word;
        ExtractToken(text, word, kTokSpace);
        return CompareNoCase(word, pattern) == 0 ? result : 0;
    }
    // Mode 2 and unknown modes require the whole text to equal the pattern. In mode 2, "Abc" for
    // "abc" gives 1, while "abcd" finds a match at 1 and still gives 0.
    return CompareNoCase(text, pattern) == 0 ? result : 0;
}

int ExtractToken(std::string_view source, std::string& token, int delimiterIndex) {
    source = UntilNul(source);
    const bool mandatory = delimiterIndex >= kTokMandatory;
    const int entry = mandatory ? delimiterIndex - kTokMandatory : delimiterIndex;
    // Indices outside the table, such as 9 or 19, give -1 before anything is copied.
    if (entry < 0 || entry >= static_cast<int>(kDelimiters.size())) return -1;

    std::size_t end = source.size();
    if (kDelimiters[static_cast<std::size_t>(entry)] != '\0') {
        end = source.find(kDelimiters[static_cast<std::size_t>(entry)]);
        if (end == std::string_view::npos) {
            if (mandatory) return -1;
            end = source.size();
        }
    }
    // A 200-byte token is cut to 127 bytes, and 127 is returned, not the full length.
    end = std::min<std::size_t>(end, kMaxTokenLength);
    token.assign(source.substr(0, end));
    return static_cast<int>(end);
}

int CompareNoCase(std::string_view a, std::string_view b) {
    a = UntilNul(a);
    b = UntilNul(b);
    for (std::size_t i = 0;; ++i) {
        // Past its end a text reads as 0, so "ab" against "abc" gives 0 - 'c' = -99.
        const int ca = i < a.size() ? FoldCase(static_cast<unsigned char>(a[i])) : 0;
        const int cb = i < b.size() ? FoldCase(static_cast<unsigned char>(b[i])) : 0;
        if (ca != cb) return ca - cb;
        if (ca == 0) return 0;
    }
}

int HasPasswordPrompt(std::string_view text, int length) {
    static constexpr std::string_view kPrompt = "Password: ";
    if (length < static_cast<int>(kPrompt.size())) return 0;
    // A length larger than the text is clamped, so the whole view is searched.
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(length), text.size());
    return text.substr(0, n).find(kPrompt) != std::string_view::npos ? 1 : 0;
}

}  // namespace kvx::link
