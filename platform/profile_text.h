// The text model behind ProfileFile: how a profile file's bytes divide into lines, sections and keys, and how
// one key's value is changed in place. Pure functions over the file's bytes; ProfileFile does the file I/O.
// Internal to the platform library.
//
// A line ends at LF; a CR before the LF belongs to the line ending. After leading blanks (space, tab) a line
// is
//   blank       nothing else on it;
//   comment     starting with ';';
//   section     "[name]" (the first ']' that is a character of its own closes it; anything after it is
//   ignored); key         "name=value" with a non-empty name (blanks around name and value are not part of
//   them); other       anything else: kept, but never read.
// A UTF-8 byte order mark at the very start is skipped. Names compare ASCII case-insensitively, the bytes of
// CP932 double-byte characters exactly. The first section of a name is the section; the first key of a name
// in it is the key. Lines before the first section header belong to no section.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvx::platform::profile_text {

struct Line {
    enum class Kind { Blank, Comment, Section, Key, Other };
    Kind kind = Kind::Other;
    std::size_t begin = 0;       // offset of the first byte of the line
    std::size_t end = 0;         // offset of the line ending (or of the end of the text)
    std::size_t next = 0;        // offset of the following line
    std::string_view name;       // section or key name
    std::size_t valueBegin = 0;  // key: offset of the value's first byte (after '=' and the blanks after it)
    std::string_view value;      // key: the value
};

// Where a section's lines are.
struct SectionSpan {
    std::size_t bodyBegin = 0;   // the line after the header
    std::size_t end = 0;         // the next section header, or the end of the text
    std::size_t entriesEnd = 0;  // just after its last key or other line (after the header if it has none)
};

bool sameName(std::string_view a, std::string_view b);

std::optional<SectionSpan> findSection(std::string_view text, std::string_view section);

// The key line, or nullopt when the section or the key is missing.
std::optional<Line> findKey(std::string_view text, std::string_view section, std::string_view key);

std::vector<std::string> keyNames(std::string_view text, std::string_view section);

// True when section, key and value can be written as they are: non-empty names, no line breaks anywhere, no
// '=' in the key, no ']' in the section, and names that would not read back as a comment or section line.
bool isWritable(std::string_view section, std::string_view key, std::string_view value);

// True unless the bytes hold a control character no profile text holds (NUL and the like; tab, line breaks,
// form feed and the old end-of-file mark are text): a file with such bytes is not a profile file.
bool isText(std::string_view bytes);

// `text` with the key set to `value` (see ProfileFile::writeString for what changes). Expects isWritable().
std::string withValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value);

}  // namespace kvx::platform::profile_text
