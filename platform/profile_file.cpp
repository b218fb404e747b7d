/*
 * Wraps one profile file path with Windows-style read and write calls. Each call reads the whole
 * file afresh and hands the text to the profile_text functions to find or change a key; writes
 * then replace the file atomically. Reads share storedValue, which strips one pair of matching
 * quotes. readInt and readString differ only in how they treat a missing or empty value.
 */
#include "platform/profile_file.h"

#include "platform/cp932.h"
#include "platform/profile_text.h"
#include "platform/whole_file.h"

namespace kvx::platform {
namespace {

std::string_view unquoted(std::string_view value) {
    // Quotes are removed only when there are at least two bytes and the first and last are the
    // same quote character. A value in double quotes loses them, while a lone quote or a value
    // opened by a double quote and closed by a single one is kept.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::string_view withoutTrailingBlanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(" \t");
    // A default made only of blanks becomes empty.
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

}  // namespace

ProfileFile::ProfileFile(std::filesystem::path path) : path_(std::move(path)) {}

const std::filesystem::path& ProfileFile::path() const { return path_; }

std::optional<std::string> ProfileFile::storedValue(std::string_view section, std::string_view key) const {
    std::error_code error;
    const std::optional<std::string> text = readWholeFile(path_, error);
    if (!text) return std::nullopt;
    const std::optional<profile_text::Line> line = profile_text::findKey(*text, section, key);
    if (!line) return std::nullopt;
    return std::string(unquoted(line->value));
}

int ProfileFile::readInt(std::string_view section, std::string_view key, int def) const {
    const std::optional<std::string> value = storedValue(section, key);
    // A key set to nothing ("Size=") counts as missing and gives def, unlike a non-numeric value,
    // which parses to 0.
    return value && !value->empty() ? parseProfileInt(*value) : def;
}

std::string ProfileFile::readString(std::string_view section, std::string_view key, std::string_view def,
                                    std::size_t maxChars) const {
    const std::optional<std::string> value = storedValue(section, key);
    // Only the default loses its trailing blanks here. Then either it or the stored value is cut
    // by cp932Prefix to at most maxChars bytes.
    return std::string(cp932Prefix(value ? std::string_view(*value) : withoutTrailingBlanks(def), maxChars));
}

std::vector<std::string> ProfileFile::keys(std::string_view section) const {
    std::error_code error;
    const std::optional<std::string> text = readWholeFile(path_, error);
    return text ? profile_text::keyNames(*text, section) : std::vector<std::string>{};
}

bool ProfileFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    if (!profile_text::isWritable(section, key, value)) return false;
    std::error_code error;
    std::optional<std::string> text = readWholeFile(path_, error);
    // Only a file that does not exist starts empty; one that exists but cannot be read must not be
    // overwritten.
    if (!text && error != std::errc::no_such_file_or_directory) return false;
    // Nor is a file that is not text (a binary file given the name): a key line appended to it would only
    // damage it.
    if (text && !profile_text::isText(*text)) return false;
    return writeFileAtomically(path_,
                               profile_text::withValue(text.value_or(std::string{}), section, key, value));
}

bool ProfileFile::notText() const {
    std::error_code error;
    const std::optional<std::string> text = readWholeFile(path_, error);
    // A missing or unreadable file gives false, since only a file that reads and fails isText
    // counts.
    return text && !profile_text::isText(*text);
}

bool ProfileFile::writeInt(std::string_view section, std::string_view key, int value) {
    return writeString(section, key, std::to_string(value));
}

}  // namespace kvx::platform
