#include "settings/engine/reply_search.h"

#include <algorithm>
#include <utility>

#include "link/text_ops.h"
#include "platform/cp932.h"

namespace kvx::settings {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

// 0-based position of the first case-insensitive occurrence, npos if none.
std::size_t FindIgnoringCase(std::string_view text, std::string_view key) {
    if (key.empty() || key.size() > text.size()) return std::string_view::npos;
    for (std::size_t i = 0; i + key.size() <= text.size(); ++i) {
        if (SameIgnoringCase(text.substr(i, key.size()), key)) return i;
    }
    return std::string_view::npos;
}

std::size_t Indentation(std::string_view line) {
    std::size_t n = 0;
    while (n < line.size() && (line[n] == ' ' || line[n] == '\t')) ++n;
    return n;
}

// The position just after the line that holds `at` (after its CR LF), or the text's end.
std::size_t NextLine(std::string_view text, std::size_t at) {
    const std::size_t end = text.find('\n', at);
    return end == std::string_view::npos ? text.size() : end + 1;
}

// The value after a key found at `at` (0-based), to the next carriage return.
std::string ValueAt(std::string_view text, std::size_t at, std::size_t keyLength, bool skipSeparator,
                    std::size_t maxLength) {
    std::size_t start = at + keyLength;
    // Skip the separator after the key, but never the line end: an empty value must not take the next line.
    if (skipSeparator && start < text.size() && text[start] != '\r' && text[start] != '\n') ++start;
    if (start >= text.size()) return {};
    std::string_view rest = text.substr(start);
    rest = rest.substr(0, std::min(rest.find('\r'), rest.find('\n')));
    return std::string(platform::cp932Prefix(rest, maxLength));
}

// 0-based start of the first line that is the heading alone (a colon and blanks may follow it), npos if none.
std::size_t FindHeadingLine(std::string_view text, std::string_view heading) {
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t found = FindAtLineStart(text.substr(from), heading);
        if (found == 0) return std::string_view::npos;
        const std::size_t start = from + found - 1;
        std::size_t rest = start + heading.size();
        if (rest < text.size() && text[rest] == ':') ++rest;
        while (rest < text.size() && (text[rest] == ' ' || text[rest] == '\t')) ++rest;
        if (rest == text.size() || text[rest] == '\r' || text[rest] == '\n') return start;
        // Go on from the next line, so that the search starts at a line start again.
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) return std::string_view::npos;
        from = end + 1;
    }
    return std::string_view::npos;
}

}  // namespace

std::size_t FindAtLineStart(std::string_view text, std::string_view key) {
    if (key.empty()) return 0;
    // Only the starts of lines are compared: the text's start and every position after a CR or an LF.
    for (std::size_t at = 0; at + key.size() <= text.size();) {
        if (SameIgnoringCase(text.substr(at, key.size()), key)) return at + 1;
        const std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) return 0;
        at = end + 1;
    }
    return 0;
}

std::string_view ReplyBlock(std::string_view reply, std::string_view heading) {
    reply = link::UntilNul(reply);
    const std::size_t start = FindHeadingLine(reply, heading);
    if (start == std::string_view::npos) return {};
    const std::size_t indent = Indentation(heading);
    std::size_t end = NextLine(reply, start);
    while (end < reply.size()) {
        const std::size_t lineEnd = NextLine(reply, end);
        std::string_view line = reply.substr(end, lineEnd - end);
        const std::size_t content = line.find_first_not_of(" \t\r\n");
        // Blank lines stay in the block; a line that starts at the heading's column or further left ends it.
        if (content != std::string_view::npos && Indentation(line) <= indent) break;
        end = lineEnd;
    }
    return reply.substr(start, end - start);
}

namespace {

// The text a key is searched in (the block, when the search names one) and the 1-based position of its line
// there, 0 when there is none.
std::pair<std::string_view, std::size_t> KeyLine(std::string_view reply, std::string_view key,
                                                 const KeySearch& how) {
    std::string_view text = link::UntilNul(reply);
    if (!how.block.empty()) {
        text = ReplyBlock(text, how.block);
        if (text.empty()) return {text, 0};
    }
    return {text, FindAtLineStart(text, key)};
}

}  // namespace

std::string FindReplyValue(std::string_view reply, std::string_view key, const KeySearch& how,
                           std::size_t maxLength) {
    const auto [text, found] = KeyLine(reply, key, how);
    if (found == 0) return {};
    return ValueAt(text, found - 1, key.size(), how.skipSeparator, maxLength);
}

bool HoldsReplyKey(std::string_view reply, std::string_view key, const KeySearch& how) {
    return KeyLine(reply, key, how).second != 0;
}

std::string ReplyTextAfterEcho(std::string_view reply, std::string_view command, std::size_t maxLength) {
    reply = link::UntilNul(reply);
    std::string_view echo = command;
    while (!echo.empty() && (echo.back() == '\r' || echo.back() == '\n')) echo.remove_suffix(1);
    std::size_t start = 0;
    if (!echo.empty()) {
        const std::size_t found = FindIgnoringCase(reply, echo);
        if (found != std::string_view::npos) start = found + echo.size();
    }
    std::string_view text = reply.substr(start);
    text.remove_suffix(std::min<std::size_t>(2, text.size()));
    return std::string(platform::cp932Prefix(text, maxLength));
}

std::vector<std::string> BlankSeparatedWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace kvx::settings
