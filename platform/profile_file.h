// ProfileFile: a Windows profile (INI) file, read and written with the semantics of the Windows profile
// calls.
//
// The file is a text of lines "[SECTION]", "key=value" and ";comment". Section and key names compare ASCII
// case-insensitively; blanks around names and values are not part of them. Values are raw bytes: CP932 stays
// CP932 (convert with cp932.h only for display). Files made on Windows read as they are: CR LF line ends, a
// UTF-8 byte order mark at the start. When a section name or a key occurs twice, the first one counts.
//
// Reads open and scan the file on every call, so they always see the file as it is now; a read is one file
// read and one pass over the bytes, without copies of the lines. A file that cannot be read reads like a
// missing one.
//
// Reading a value: the text after '=' with the blanks around it removed; when it is enclosed in a pair of
// double (or single) quotes, the quotes are removed. A key line without '=' is not a key.
//
// Writing (writeString) changes the one value and nothing else: every other byte of the file, including
// comments, blank lines, spacing, line endings, a byte order mark and the spelling of the key, stays as it
// was. The value of an existing key is replaced from its first byte to the end of its line (the blanks
// between '=' and the old value stay). A missing key is added as "key=value" after the last entry of its
// section (before the blank lines and comments that end the section); a missing section is appended at the
// end of the file as "[section]" and the key line; a missing file is created. New lines use the file's line
// ending (the first line's), CR LF in a new file. The file is replaced atomically (see whole_file.h), so a
// crash leaves the old file or the new one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvx::platform {

class ProfileFile {
  public:
    explicit ProfileFile(std::filesystem::path path);

    const std::filesystem::path& path() const;

    // The key's value read as an integer (parseProfileInt). `def` when the file, the section or the key is
    // missing, or when the value is empty; 0 when the value does not start with a number.
    int readInt(std::string_view section, std::string_view key, int def) const;

    // The key's value, or `def` (without its trailing blanks) when the file, the section or the key is
    // missing. The result is cut to at most `maxChars` bytes (the size of the caller's buffer less its
    // terminating NUL), never inside a CP932 double-byte character.
    std::string readString(std::string_view section, std::string_view key, std::string_view def = {},
                           std::size_t maxChars = 259) const;

    // The key names of the section in file order, as spelled in the file (empty if there is no such section).
    std::vector<std::string> keys(std::string_view section) const;

    // Sets the key to `value` as described above. False on an I/O error, and without touching the file when
    // the section or key name is empty, when any of the three contains a line break, the key contains '=' or
    // begins with ';' or '[', or the section name contains ']' (such a line would not read back as written),
    // and when the file is there but is not text (profile_text.h isText: a binary file is never written to).
    bool writeString(std::string_view section, std::string_view key, std::string_view value);

    // True when the file is there but is not text (profile_text.h isText), so writeString leaves it alone.
    bool notText() const;

    // writeString with the value in decimal ("%d").
    bool writeInt(std::string_view section, std::string_view key, int value);

  private:
    // The key's value (trimmed, unquoted), or nullopt when the file, the section or the key is missing.
    std::optional<std::string> storedValue(std::string_view section, std::string_view key) const;

    std::filesystem::path path_;
};

// Integer rule of the Windows profile call: leading blanks, an optional sign, then decimal digits or
// "0x"/"0X" and hexadecimal digits, up to the first other character. No digits read as 0. Values beyond the
// range of int are clamped to INT_MIN / INT_MAX.
int parseProfileInt(std::string_view text);

// True when parseProfileInt finds digits in `text` (after the blanks and the sign): false for "three", "",
// "-": such a value reads as 0 without being a number.
bool startsWithProfileInt(std::string_view text);

// Decimal rule of the C library's atof, independent of the locale ('.' is always the decimal point): leading
// white space, an optional sign, digits with an optional fraction and an optional exponent, up to the first
// other character ("1.05" -> 1.05, "  2.1abc" -> 2.1, "" -> 0, "x" -> 0). Hexadecimal, "inf" and "nan" read
// as 0; a number too large for a double reads as +/-HUGE_VAL.
double parseDecimal(std::string_view text);

}  // namespace kvx::platform
