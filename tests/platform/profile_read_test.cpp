// Reading profile files: integer and string values, missing entries, names and the shapes of lines.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/profile_file.h"
#include "temp_dir.h"

namespace kvx::platform {
namespace {

using testing::TempDir;

// No case expects this value, so a test can tell the default apart from a value that was parsed.
constexpr int kDefault = -99;

// Case i is stored under key "k" + i, so a case table's index finds its entry again.
std::string keyFor(std::size_t index) { return "k" + std::to_string(index); }

// A file with one section "S" whose keys k0, k1, ... hold the cases' raw values in order (CR LF line ends).
template <typename Case, std::size_t N>
ProfileFile sectionOfValues(const TempDir& dir, const Case (&cases)[N]) {
    std::string text = "[S]\r\n";
    // Each raw value is appended unchanged, so its spaces and quotes reach the file exactly as the
    // case wrote them.
    for (std::size_t i = 0; i < N; ++i) text += keyFor(i) + "=" + cases[i].raw + "\r\n";
    return ProfileFile(dir.write("values.ini", text));
}

struct ValueCase {
    const char* raw;  // the text after '=' exactly as in the file
    int expected;
};

// Leading spaces and matching quotes are removed first. A sign and a 0x or 0X prefix are accepted,
// and reading stops at the first character that is not a digit ("12abc" gives 12, "3.9" gives 3).
// A prefix with no digit after it gives 0, and values beyond int clamp to INT_MAX or INT_MIN;
// "0xFFFFFFFF" is above INT_MAX, so it clamps too.
TEST(ProfileReadInt, ParsesValuesLikeTheWindowsCall) {
    const ValueCase cases[] = {
        {"12", 12},
        {"  -7  ", -7},
        {"+5", 5},
        {"007", 7},
        {"0x1F", 31},
        {"0X1f", 31},
        {"-0x10", -16},
        {"12abc", 12},
        {"3.9", 3},
        {"abc", 0},
        {"0x", 0},
        {"0xZ", 0},
        {"- 5", 0},
        {"\" 42\"", 42},
        {"'8'", 8},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999", INT_MAX},
        {"0xFFFFFFFF", INT_MAX},
    };
    TempDir dir;
    const ProfileFile file = sectionOfValues(dir, cases);

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].raw);
        // The key index equals the case index because sectionOfValues wrote the keys in table
        // order.
        EXPECT_EQ(file.readInt("S", keyFor(i), kDefault), cases[i].expected);
    }
}

// Values that are empty, only spaces, or only a pair of quotes count as missing. RETRY is in
// [OTHER], so it is not found under MODE.
TEST(ProfileReadInt, MissingOrEmptyValueGivesTheDefault) {
    TempDir dir;
    const ProfileFile file(
        dir.write("m.ini", "[MODE]\nEMPTY=\nBLANK=   \nQUOTES=\"\"\nSEL=2\n[OTHER]\nRETRY=3\n"));
    for (const char* key : {"MISSING", "EMPTY", "BLANK", "QUOTES", "RETRY"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(file.readInt("MODE", key, kDefault), kDefault);
    }
    EXPECT_EQ(file.readInt("NOSECTION", "SEL", kDefault), kDefault);
    // A file that does not exist reads as having no entries; it is not an error.
    EXPECT_EQ(ProfileFile(dir.path() / "absent.ini").readInt("MODE", "SEL", kDefault), kDefault);
    // SEL from the same file still reads, so the defaults above come from those entries and not
    // from a file that could not be read.
    EXPECT_EQ(file.readInt("MODE", "SEL", kDefault), 2);
}

struct StringCase {
    const char* raw;
    std::size_t maxChars;
    std::string expected;
};

// Spaces around the value are trimmed before unquoting, so spaces inside matching quotes stay, and
// an unmatched quote is kept as text. maxChars counts bytes and never splits a two-byte character.
// For the six-byte value, a limit of 5 keeps 4 bytes, 3 keeps 2, and 1 keeps nothing.
TEST(ProfileReadString, TrimsUnquotesAndCutsSafely) {
    const StringCase cases[] = {
        {"plain", 259, "plain"},
        {" \t padded value \t ", 259, "padded value"},
        {"\"  quoted  \"", 259, "  quoted  "},
        {"'single'", 259, "single"},
        {"\"unbalanced", 259, "\"unbalanced"},
        {"\"mixed'", 259, "\"mixed'"},
        {"\"\"", 259, ""},
        {"\"", 259, "\""},
        {"a=b", 259, "a=b"},
        {"x ; not a comment", 259, "x ; not a comment"},
        {"abcdef", 3, "abc"},
        {"\"abcdef\"", 3, "abc"},
        {"abc", 0, ""},
        // エラー: a cut never keeps half of a double-byte character.
        {"\x83\x47\x83\x89\x81\x5B", 6, "\x83\x47\x83\x89\x81\x5B"},
        {"\x83\x47\x83\x89\x81\x5B", 5, "\x83\x47\x83\x89"},
        {"\x83\x47\x83\x89\x81\x5B", 3, "\x83\x47"},
        {"\x83\x47\x83\x89\x81\x5B", 1, ""},
        {"A\x83\x47", 2, "A"},
        // Half-width katakana are single bytes.
        {"\xBF\xB9\xAF\xC4", 3, "\xBF\xB9\xAF"},
        // Second bytes that look like ASCII ('\', '[', ']', '|') stay as they are.
        {"\x95\x5C\x83\x5D\x81\x5B\x83\x7C", 259, "\x95\x5C\x83\x5D\x81\x5B\x83\x7C"},
    };
    TempDir dir;
    const ProfileFile file = sectionOfValues(dir, cases);

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].raw);
        // Every case passes "" as the default, so a cut to zero and an empty value both give an
        // empty string.
        EXPECT_EQ(file.readString("S", keyFor(i), "", cases[i].maxChars), cases[i].expected);
    }
}

// A key that is present with an empty value gives "" rather than the default. Only a missing key
// falls back, and the fallback is trimmed and cut like a value: "fallback  " loses its spaces, and
// a 3-byte limit keeps a single two-byte character.
TEST(ProfileReadString, MissingValueGivesTheDefaultCutTheSameWay) {
    TempDir dir;
    const ProfileFile file(dir.write("d.ini", "[VERUP]\r\nNAME1=\r\n"));
    EXPECT_EQ(file.readString("VERUP", "NAME1", "fallback"), "");
    EXPECT_EQ(file.readString("VERUP", "NAME2", "fallback  "), "fallback");
    EXPECT_EQ(file.readString("VERUP", "NAME2"), "");
    EXPECT_EQ(file.readString("VERUP", "NAME2", "\x83\x47\x83\x89", 3), "\x83\x47");
    // An absent file also gives the default.
    EXPECT_EQ(ProfileFile(dir.path() / "absent.ini").readString("VERUP", "NAME1", "x"), "x");
}

// A file as Windows tools leave it: byte order mark, CR LF, comments, odd spacing, CP932 names.
constexpr std::string_view kWindowsFile =
    "\xEF\xBB\xBF; configuration\r\n"
    "STRAY=outside any section\r\n"
    "  [ Mode ]  \r\n"
    "  Debug  =  99  \r\n"
    ";SEL=7\r\n"
    "no equals sign here\r\n"
    "=5\r\n"
    "sel=1\r\n"
    "SEL=2\r\n"
    "\r\n"
    "[VERUP]\r\n"
    "NAME1=\x83\x47\x83\x89\x81\x5B\r\n"
    "[mode]\r\n"
    "RETRY=3\r\n"
    "[\x83\x41]\r\n"
    "\x83\x41=katakana a\r\n"
    "[\x83\x5D] trailing text\r\n"
    "K=found\r\n"
    "[broken\r\n"
    "LAST=no line end";

// Names match without regard to ASCII case and with the spaces around them trimmed, so "  [ Mode ]
// " is MODE. Of sel=1 and SEL=2, the first line wins. Comment lines, lines without '=' and lines
// with an empty key are skipped.
TEST(ProfileRead, NamesCompareCaseInsensitivelyAndFirstOccurrenceWins) {
    TempDir dir;
    const ProfileFile file(dir.write("w.ini", kWindowsFile));
    EXPECT_EQ(file.readInt("MODE", "DEBUG", kDefault), 99);
    EXPECT_EQ(file.readInt("mode", "debug", kDefault), 99);
    EXPECT_EQ(file.readInt("MODE", "SEL", kDefault), 1);
    // RETRY sits under a later [mode] header, and the lookup searches only the first matching
    // section.
    EXPECT_EQ(file.readInt("MODE", "RETRY", kDefault), kDefault) << "only the first [MODE] is the section";
    EXPECT_EQ(file.readString("verup", "name1"), "\x83\x47\x83\x89\x81\x5B");
    EXPECT_EQ(file.readString("\x83\x41", "\x83\x41"), "katakana a");
    EXPECT_EQ(file.readString("\x83\x61", "\x83\x41", "none"), "none") << "second bytes compare exactly";
    EXPECT_EQ(file.readString("\x83\x5D", "K"), "found") << "']' as a second byte does not close the name";
    EXPECT_EQ(file.readString("\x83\x5D", "LAST"), "no line end") << "\"[broken\" is no section header";
}

// keys returns each key as the file spells it, duplicates included. It skips comment lines, lines
// without '=' and the empty-key line "=5". LAST belongs to the section before "[broken", because
// that line opens no section.
TEST(ProfileRead, KeysListsKeyLinesInFileOrder) {
    TempDir dir;
    const ProfileFile file(dir.write("w.ini", kWindowsFile));
    EXPECT_EQ(file.keys("MODE"), (std::vector<std::string>{"Debug", "sel", "SEL"}));
    EXPECT_EQ(file.keys("\x83\x5D"), (std::vector<std::string>{"K", "LAST"}));
    EXPECT_TRUE(file.keys("NOSECTION").empty());
    // The empty section name matches nothing, so STRAY, which comes before any header, cannot be
    // read.
    EXPECT_TRUE(file.readString("", "STRAY").empty()) << "lines before the first header belong to no section";
    EXPECT_TRUE(ProfileFile(dir.path() / "absent.ini").keys("MODE").empty());
}

// Lines may end in LF alone, and the last line may have no line end.
TEST(ProfileRead, PlainLineFeedsAndNoFinalLineEnd) {
    TempDir dir;
    const ProfileFile file(dir.write("lf.ini", "[PORTSEL]\nCOM=3\n[IPADDR]\nIP=192.168.0.1"));
    EXPECT_EQ(file.readInt("PORTSEL", "COM", kDefault), 3);
    EXPECT_EQ(file.readString("IPADDR", "IP"), "192.168.0.1");
    // path() returns the path given to the constructor.
    EXPECT_EQ(file.path(), dir.path() / "lf.ini");
}

}  // namespace
}  // namespace kvx::platform
