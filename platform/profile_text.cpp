/*
 * Splits a profile file's bytes into classified lines and answers section and key lookups by
 * rescanning the text from the start on each call, so nothing is kept between calls. lineAt
 * classifies one line, findSection walks the lines to the first header with a matching name, and
 * keyLineIn walks that section's body. findKey, keyNames and withValue are built from these.
 * withValue returns a new string with the value spliced in or a new key line inserted, leaving the
 * other bytes as they were.
 */
#include "platform/profile_text.h"

#include <algorithm>

#include "platform/cp932.h"

namespace kvx::platform::profile_text {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    // An all-blank input has no first non-blank byte, so it yields an empty view rather than a
    // negative length.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::size_t firstLine(std::string_view text) { return text.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0; }

// kind stays Other unless a branch matches, so "[name" without a closing ']' and " =x" with a
// blank name both become Other lines.
Line lineAt(std::string_view text, std::size_t begin) {
    Line line;
    line.begin = begin;
    const std::size_t lf = text.find('\n', begin);
    line.end = lf == std::string_view::npos ? text.size() : lf;
    line.next = lf == std::string_view::npos ? text.size() : lf + 1;
    // A CR just before the LF is left out of the content, so "a=1\r\n" gives value "1" and end
    // points at the CR.
    if (line.end > begin && text[line.end - 1] == '\r') --line.end;

    const std::string_view content = text.substr(begin, line.end - begin);
    const std::size_t lead = content.find_first_not_of(kBlanks);
    if (lead == std::string_view::npos) {
        line.kind = Line::Kind::Blank;
    } else if (content[lead] == ';') {
        line.kind = Line::Kind::Comment;
    } else if (content[lead] == '[') {
        const std::size_t close = cp932Find(content, ']', lead + 1);
        if (close != std::string_view::npos) {
            line.kind = Line::Kind::Section;
            line.name = trimmed(content.substr(lead + 1, close - lead - 1));
        }
    } else if (const std::size_t eq = content.find('='); eq != std::string_view::npos) {
        // '=' never occurs as the second byte of a CP932 character, so a plain search is safe here.
        line.name = trimmed(content.substr(0, eq));
        if (!line.name.empty()) {
            line.kind = Line::Kind::Key;
            const std::string_view rest = content.substr(eq + 1);
            // When the value is all blanks, valueStart is rest.size(): for "k = " eq is 1, rest is
            // " ", valueStart is 1, and valueBegin lands on the line's end, where withValue
            // splices in the new value.
            const std::size_t valueStart = std::min(rest.find_first_not_of(kBlanks), rest.size());
            line.valueBegin = begin + eq + 1 + valueStart;
            line.value = trimmed(rest);
        }
    }
    return line;
}

// The line ending new lines get: the one the text already uses, CR LF for a text without any (as Windows
// writes).
std::string_view lineEnding(std::string_view text) {
    const std::size_t lf = text.find('\n');
    // Only the first LF decides: "a\nb\r\n" gives LF, "a\r\nb\n" gives CR LF, and a text with no
    // LF, including an empty one, gives CR LF.
    return lf != std::string_view::npos && (lf == 0 || text[lf - 1] != '\r') ? "\n" : "\r\n";
}

}  // namespace

// Equal sizes are checked first, which lets the loop index b with a's positions; a lead byte in
// the last position is compared alone.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (isCp932LeadByte(static_cast<unsigned char>(a[i]))) {
            // A double-byte character compares exactly: its second byte may look like an ASCII letter.
            if (a[i] != b[i] || (i + 1 < a.size() && a[i + 1] != b[i + 1])) return false;
            ++i;
        } else if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

std::optional<SectionSpan> findSection(std::string_view text, std::string_view section) {
    std::optional<SectionSpan> found;
    for (std::size_t at = firstLine(text); at < text.size();) {
        const Line line = lineAt(text, at);
        if (line.kind == Line::Kind::Section) {
            if (found) {
                found->end = line.begin;
                return found;
            }
            // entriesEnd starts at bodyBegin, so a section with no entries gets new keys right
            // under its header; a later header of the same name is never reached because the next
            // header of any name ends the search.
            if (sameName(line.name, section)) found = SectionSpan{line.next, text.size(), line.next};
        } else if (found && (line.kind == Line::Kind::Key || line.kind == Line::Kind::Other)) {
            found->entriesEnd = line.next;
        }
        at = line.next;
    }
    return found;
}

namespace {

// The first key line of the section for which `match` returns true.
template <typename Match>
std::optional<Line> keyLineIn(std::string_view text, const SectionSpan& span, Match match) {
    for (std::size_t at = span.bodyBegin; at < span.end;) {
        const Line line = lineAt(text, at);
        if (line.kind == Line::Kind::Key && match(line)) return line;
        at = line.next;
    }
    return std::nullopt;
}

auto named(std::string_view key) {
    return [key](const Line& line) { return sameName(line.name, key); };
}

}  // namespace

std::optional<Line> findKey(std::string_view text, std::string_view section, std::string_view key) {
    const std::optional<SectionSpan> span = findSection(text, section);
    return span ? keyLineIn(text, *span, named(key)) : std::nullopt;
}

std::vector<std::string> keyNames(std::string_view text, std::string_view section) {
    std::vector<std::string> names;
    if (const std::optional<SectionSpan> span = findSection(text, section)) {
        // The matcher records every key line and returns false so that the scan covers the whole
        // section; a repeated name is listed each time it occurs.
        keyLineIn(text, *span, [&names](const Line& line) {
            names.emplace_back(line.name);
            return false;
        });
    }
    return names;
}

bool isText(std::string_view bytes) {
    return std::none_of(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n' && byte != '\f' && byte != 0x1a) ||
               byte == 0x7f;
    });
}

bool isWritable(std::string_view section, std::string_view key, std::string_view value) {
    const auto hasLineBreak = [](std::string_view s) {
        return s.find_first_of("\r\n") != std::string_view::npos;
    };
    // Emptiness is judged after trimming blanks, while line breaks and '=' are looked for in the
    // untrimmed strings.
    const std::string_view keyName = trimmed(key);
    const std::string_view sectionName = trimmed(section);
    return !sectionName.empty() && !keyName.empty() && !hasLineBreak(section) && !hasLineBreak(key) &&
           !hasLineBreak(value) && key.find('=') == std::string_view::npos &&
           cp932Find(section, ']') == std::string_view::npos && keyName.front() != ';' &&
           keyName.front() != '[';
}

std::string withValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value) {
    const std::string_view eol = lineEnding(text);
    std::string out;
    out.reserve(text.size() + section.size() + key.size() + value.size() + 8);

    const std::optional<SectionSpan> span = findSection(text, section);
    if (const std::optional<Line> line = span ? keyLineIn(text, *span, named(key)) : std::nullopt) {
        // An existing key keeps its bytes up to valueBegin (its spelling, the '=' and the blanks
        // after it) and its line ending; the old value and any trailing blanks are replaced.
        out.append(text.substr(0, line->valueBegin)).append(value).append(text.substr(line->end));
        return out;
    }
    const std::size_t insertAt = span ? span->entriesEnd : text.size();
    out.append(text.substr(0, insertAt));
    // A last line without LF gets a line ending first; comparing with firstLine keeps an empty
    // text, or one holding only the byte order mark, from starting with an empty line.
    if (insertAt > firstLine(text) && text[insertAt - 1] != '\n') out.append(eol);
    if (!span) out.append("[").append(section).append("]").append(eol);
    out.append(key).append("=").append(value).append(eol);
    out.append(text.substr(insertAt));
    return out;
}

}  // namespace kvx::platform::profile_text
