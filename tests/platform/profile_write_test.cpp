// Writing profile files: one value changes, every other byte of the file stays.
#include <gtest/gtest.h>

#include <string>

#include "platform/profile_file.h"
#include "temp_dir.h"

namespace kvx::platform {
namespace {

using testing::fileBytes;
using testing::TempDir;

// As Windows tools leave it: CR LF, comments, blank lines, CP932 values, odd spacing, no line end at the end.
constexpr std::string_view kOriginal =
    "; settings utility\r\n"
    "[MODE]\r\n"
    "  Retry =  3  \r\n"
    "DEBUG=0\r\n"
    "; port choice follows\r\n"
    "\r\n"
    "[VERUP]\r\n"
    "NAME1=\x83\x47\x83\x89\x81\x5B\r\n"
    "[EMPTY]\r\n"
    "\r\n"
    "[SAVE]\r\n"
    "NUM=2";

// before must occur in kOriginal; the expected file is the original with its first occurrence
// replaced by after.
struct EditCase {
    const char* name;
    const char* section;
    const char* key;
    const char* value;
    const char* before;  // the part of the original that changes...
    const char* after;   // ...and what it becomes; the rest stays byte for byte
};

// Replacing a value keeps the key's spelling and the text up to the old value, but drops the
// spaces after it. A new key goes straight after the section's last entry, ahead of any comment or
// blank lines that follow it. A missing final line end is added only when a line is appended after
// it.
TEST(ProfileWrite, ChangesOnlyTheOneEntry) {
    const EditCase cases[] = {
        {"value keeps spacing before it", "MODE", "Retry", "5", "  Retry =  3  \r\n", "  Retry =  5\r\n"},
        {"key keeps its spelling", "mode", "RETRY", "7", "  Retry =  3  \r\n", "  Retry =  7\r\n"},
        {"CP932 value replaced", "VERUP", "NAME1", "\x83\x5C\x83\x50\x83\x62\x83\x67",
         "NAME1=\x83\x47\x83\x89\x81\x5B", "NAME1=\x83\x5C\x83\x50\x83\x62\x83\x67"},
        {"empty value", "MODE", "DEBUG", "", "DEBUG=0\r\n", "DEBUG=\r\n"},
        {"new key after the last entry", "MODE", "SEL", "1", "DEBUG=0\r\n", "DEBUG=0\r\nSEL=1\r\n"},
        {"new key in an empty section", "EMPTY", "A", "1", "[EMPTY]\r\n", "[EMPTY]\r\nA=1\r\n"},
        {"new key after a last line without line end", "SAVE", "NUM1", "4", "NUM=2", "NUM=2\r\nNUM1=4\r\n"},
        {"last line without line end", "SAVE", "NUM", "3", "NUM=2", "NUM=3"},
        {"new section at the end", "PORTSEL", "COM", "3", "NUM=2", "NUM=2\r\n[PORTSEL]\r\nCOM=3\r\n"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ProfileFile file(dir.write("savedat.ini", kOriginal));
        std::string expected(kOriginal);
        expected.replace(expected.find(c.before), std::string_view(c.before).size(), c.after);

        ASSERT_TRUE(file.writeString(c.section, c.key, c.value));
        EXPECT_EQ(fileBytes(file.path()), expected);
        // Reading the entry back checks that what was written reads as the same value.
        EXPECT_EQ(file.readString(c.section, c.key), c.value);
    }
}

// New lines copy the file's line ending, so an LF file gets LF. A file created by a write gets CR
// LF.
TEST(ProfileWrite, NewLinesFollowTheFilesLineEnding) {
    TempDir dir;
    ProfileFile lf(dir.write("lf.ini", "[A]\nx=1\n"));
    ASSERT_TRUE(lf.writeString("A", "y", "2"));
    ASSERT_TRUE(lf.writeString("B", "z", "3"));
    EXPECT_EQ(fileBytes(lf.path()), "[A]\nx=1\ny=2\n[B]\nz=3\n");

    ProfileFile created(dir.path() / "new.ini");
    ASSERT_TRUE(created.writeString("MODE", "DEBUG", "99"));
    // writeInt stores the decimal text with its sign, which reads back as the same int.
    ASSERT_TRUE(created.writeInt("MODE", "SEL", -12));
    EXPECT_EQ(fileBytes(created.path()), "[MODE]\r\nDEBUG=99\r\nSEL=-12\r\n");
    EXPECT_EQ(created.readInt("MODE", "SEL", 0), -12);
}

// The byte order mark stays first. The lookup for "a" and "X" matches [A] and x regardless of
// case; in a file holding only the mark, the new section goes after it.
TEST(ProfileWrite, KeepsTheByteOrderMark) {
    TempDir dir;
    ProfileFile file(dir.write("bom.ini", "\xEF\xBB\xBF[A]\r\nx=1\r\n"));
    ASSERT_TRUE(file.writeString("a", "X", "2"));
    EXPECT_EQ(fileBytes(file.path()), "\xEF\xBB\xBF[A]\r\nx=2\r\n");

    ProfileFile bomOnly(dir.write("bom-only.ini", "\xEF\xBB\xBF"));
    ASSERT_TRUE(bomOnly.writeString("S", "k", "v"));
    EXPECT_EQ(fileBytes(bomOnly.path()), "\xEF\xBB\xBF[S]\r\nk=v\r\n");
}

TEST(ProfileWrite, RefusesEntriesThatWouldNotReadBack) {
    struct Refused {
        const char* section;
        const char* key;
        const char* value;
    };
    // Refused entries: an empty or blank section, an empty key, a key with '=' or starting with
    // ';' or '[', a section with ']', and any CR or LF in the section, key or value.
    const Refused cases[] = {
        {"", "k", "v"},          {"  ", "k", "v"},  {"S", "", "v"},    {"S", "a=b", "v"},
        {"S", ";k", "v"},        {"S", "[k", "v"},  {"S]", "k", "v"},  {"S", "k", "two\r\nlines"},
        {"S", "k", "line\nend"}, {"S", "k\n", "v"}, {"S\r", "k", "v"},
    };
    TempDir dir;
    ProfileFile file(dir.write("r.ini", "[S]\r\nk=old\r\n"));
    for (const Refused& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "|" + c.key + "|" + c.value);
        EXPECT_FALSE(file.writeString(c.section, c.key, c.value));
    }
    // After every refusal, the file's bytes are still the original ones.
    EXPECT_EQ(fileBytes(file.path()), "[S]\r\nk=old\r\n");
}

TEST(ProfileWrite, ReportsIoErrors) {
    TempDir dir;
    // A missing parent directory and a path that names a directory both make the write return
    // false.
    EXPECT_FALSE(ProfileFile(dir.path() / "no-such-dir" / "x.ini").writeString("S", "k", "v"));
    EXPECT_FALSE(ProfileFile(dir.path()).writeString("S", "k", "v")) << "a directory is not a profile file";
}

// A file that is not text (a binary file given the name) is never written to: an appended key line would only
// damage it. Text with CP932, a byte order mark, tabs and the old end-of-file mark is text.
TEST(ProfileWrite, LeavesAFileThatIsNotTextAsItWas) {
    TempDir dir;
    // The explicit byte count keeps the bytes that follow each NUL, which a plain C string would
    // end at.
    const std::string binary("\x8f\x00\x13[MODE]\x02RETRY=3\x00\x7f\r\n", 19);
    ProfileFile file(dir.write("savedat.ini", binary));
    EXPECT_TRUE(file.notText());
    EXPECT_FALSE(file.writeString("IPADDR", "FIELD", "192.168.0.1"));
    EXPECT_FALSE(file.writeInt("PORTSEL", "PORT", 1));
    EXPECT_EQ(fileBytes(file.path()), binary);

    // A byte order mark, a two-byte character, a tab and a trailing 0x1A still count as text.
    ProfileFile text(dir.write("text.ini", "\xEF\xBB\xBF[MODE]\r\nNAME1=\x83\x47\t\r\n\x1a"));
    EXPECT_FALSE(text.notText());
    EXPECT_TRUE(text.writeString("MODE", "RETRY", "3"));
    // A missing file is not marked as not text, so a first write can create it.
    EXPECT_FALSE(ProfileFile(dir.path() / "missing.ini").notText());
}

}  // namespace
}  // namespace kvx::platform
