// The archive format byte for byte, and the checks a file must pass before a restore sends anything.
#include "backup/archive_format.h"

#include <gtest/gtest.h>

namespace kvx::backup {
namespace {

// The title each test archive must carry on its first line; its bytes above 0x7F keep the
// comparisons byte for byte.
const std::string kTitle = "KVX-907\x81\x40\x90\xdd\x92\xe8";

// An ItemTable with only its groups set; each inner vector holds one group's items in order.
ItemTable Table(std::vector<std::vector<std::string>> groups) {
    ItemTable table;
    table.groups = std::move(groups);
    return table;
}

TEST(ArchiveFormatTest, EncodesTitleThenItemsEachWithCrLf) {
    // Group 2 is empty; an empty item is a bare line end; CP932 with '\' as second byte stays as it is.
    const ItemTable table = Table({{"a=1", "", "\x83\x5c\x83\x74"}, {}, {"lan0 192.168.1.1/24"}});

    // The title comes first, then each item of each group in order with CR LF after it; the empty
    // group adds nothing and the empty item is a bare CR LF.
    EXPECT_EQ(EncodeArchive(kTitle, table),
              "KVX-907\x81\x40\x90\xdd\x92\xe8\r\na=1\r\n\r\n\x83\x5c\x83\x74\r\nlan0 192.168.1.1/24\r\n");
    EXPECT_EQ(EncodeArchive(kTitle, Table({})), kTitle + "\r\n");
}

TEST(ArchiveFormatTest, DecodesWhatItEncodesAndIgnoresSurplusLines) {
    // 114 bytes is the longest item whose putdata command, with a one-digit group and item, stays
    // within kMaxCommandLength.
    const ItemTable table = Table({{"a=1", "", "\x83\x5c\x83\x74"}, {}, {std::string(114, 'x')}});
    ItemTable decoded;

    // The counts {3, 0, 1} ask for 1 + 3 + 0 + 1 = 5 lines; whatever follows them, even a line
    // with no end, is ignored.
    EXPECT_EQ(DecodeArchive(EncodeArchive(kTitle, table) + "surplus\r\nlines", kTitle, {3, 0, 1}, decoded),
              ArchiveProblem::None);

    EXPECT_EQ(decoded.groups, table.groups);
}

// One refused file: its bytes, the item count of each group, and the problem and line the check
// must report.
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::vector<int> counts;
    ArchiveProblem problem;
    int line;
};

TEST(ArchiveFormatTest, RefusesAFileThatCannotBeRestoredAsItIs) {
    const std::string head = kTitle + "\r\n";
    // For TooFewLines the line is the number of complete lines found: "one line short" holds 3
    // where 1 + 1 + 2 = 4 are needed. For LineTooLong the group number's width counts: "putdata 10
    // 2 " is 13 characters, and 13 + 114 + CR makes 128.
    const DecodeCase cases[] = {
        {"another product", "KVX-907\x81\x40\x8a\xc7\x97\x9d\r\na\r\n", {1}, ArchiveProblem::WrongTitle, 1},
        {"title differs in case",
         "kvx-907\x81\x40\x90\xdd\x92\xe8\r\na\r\n",
         {1},
         ArchiveProblem::WrongTitle,
         1},
        {"title with a trailing blank", kTitle + " \r\na\r\n", {1}, ArchiveProblem::WrongTitle, 1},
        {"empty file", "", {}, ArchiveProblem::WrongTitle, 1},
        {"title without its line end", kTitle, {}, ArchiveProblem::TooFewLines, 0},
        {"one line short", head + "a\r\nb\r\n", {1, 2}, ArchiveProblem::TooFewLines, 3},
        {"last line cut short", head + "a\r\nb", {2}, ArchiveProblem::TooFewLines, 2},
        {"lines ending in LF only", kTitle + "\na\nb\n", {2}, ArchiveProblem::BadCharacter, 1},
        {"a bare LF would start a second command",
         head + "a\nexit\r\n",
         {1},
         ArchiveProblem::BadCharacter,
         2},
        {"a bare CR", head + "a\rb\r\n", {1}, ArchiveProblem::BadCharacter, 2},
        {"a NUL", head + std::string("a\0b\r\n", 5), {1}, ArchiveProblem::BadCharacter, 2},
        // The device's console would take these as editing keys, not as text.
        {"an escape byte", head + "ok\r\na\x1b[2Jb\r\n", {2}, ArchiveProblem::ControlByte, 3},
        {"a backspace", head + "a\bb\r\n", {1}, ArchiveProblem::ControlByte, 2},
        {"a DEL", head + "a\x7f\r\n", {1}, ArchiveProblem::ControlByte, 2},
        // Line ends converted to CR alone: named as such, not as a file of no complete lines.
        {"CR-only line ends", kTitle + "\ra\rb\r", {2}, ArchiveProblem::CrOnlyLineEnds, 1},
        {"putdata 1 1 + 115 + CR is 128",
         head + std::string(115, 'x') + "\r\n",
         {1},
         ArchiveProblem::LineTooLong,
         2},
        {"longer numbers leave less room",
         head + "a\r\n" + std::string(114, 'x') + "\r\n",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
         ArchiveProblem::LineTooLong,
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemTable table = Table({{"unchanged"}});
        const ArchiveCheck check = ExamineArchive(c.bytes, kTitle, c.counts, table);
        EXPECT_EQ(check.problem, c.problem);
        EXPECT_EQ(check.line, c.line);
        // A refused file must leave the table exactly as it was.
        EXPECT_EQ(table.groups, (std::vector<std::vector<std::string>>{{"unchanged"}}));
        EXPECT_FALSE(ArchiveProblemText(check).empty());
    }
}

TEST(ArchiveFormatTest, StructureChecksAloneAcceptLongItems) {
    ItemTable table;
    const std::string bytes = kTitle + "\r\n" + std::string(200, 'x') + "\r\n";

    // The structure checks skip the command-length limit that refused the 115-byte item above, and
    // the 200-byte item is kept whole.
    EXPECT_EQ(ExamineArchive(bytes, kTitle, {1}, table, ArchiveChecks::Structure).problem,
              ArchiveProblem::None);
    EXPECT_EQ(table.groups[0][0].size(), 200u);
}

TEST(ArchiveFormatTest, PutdataCommandSpellsGroupItemAndText) {
    // The group, the item, one space and the text unchanged, ended by CR alone; an empty text
    // still leaves the space.
    EXPECT_EQ(PutdataCommand(3, 7, "a b"), "putdata 3 7 a b\r");
    EXPECT_EQ(PutdataCommand(1, 2, ""), "putdata 1 2 \r");
    // The 12 characters of "putdata 1 1 ", 114 of text and the CR make 127.
    EXPECT_EQ(PutdataCommand(1, 1, std::string(114, 'x')).size(), kMaxCommandLength);
}

TEST(ArchiveFormatTest, ProblemTextsSayWhatIsWrongAndWhere) {
    // The third value is the line count the configuration asks for, used in the TooFewLines text.
    EXPECT_EQ(ArchiveProblemText({ArchiveProblem::TooFewLines, 5, 9}),
              "the file holds 5 complete lines, the configuration asks for 9 (cut short?)");
    EXPECT_EQ(ArchiveProblemText({ArchiveProblem::LineTooLong, 4, 9}),
              "line 4 is too long: its putdata command would exceed 127 characters");
    EXPECT_EQ(ArchiveProblemText({ArchiveProblem::CrOnlyLineEnds, 1, 9}),
              "the lines end in CR alone, not CR LF (converted by another program?)");
    // A default ArchiveCheck reports no problem and has no text.
    EXPECT_EQ(ArchiveProblemText({}), "");
}

}  // namespace
}  // namespace kvx::backup
