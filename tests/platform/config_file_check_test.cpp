// A configuration file that gives a program nothing to work with is named with its fault, and a RETRY that
// lets no command through is named with its key.
#include "platform/config_file_check.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace kvx::platform {
namespace {

struct UnusableCase {
    const char* name;
    std::string bytes;  // the file's content; "<dir>" makes it a directory, "<none>" leaves it out
    const char* fault;  // the words after "savedat.ini: " up to the path; nullptr: the file is usable
};

void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.name; }

class UnusableConfigTest : public ::testing::TestWithParam<UnusableCase> {};

TEST_P(UnusableConfigTest, NamesTheFileItsFaultAndWhatItLacks) {
    const UnusableCase& c = GetParam();
    testing::TempDir dir;
    const std::filesystem::path file = dir.path() / "savedat.ini";
    if (c.bytes == "<dir>")
        std::filesystem::create_directory(file);
    else if (c.bytes != "<none>")
        dir.write("savedat.ini", c.bytes);

    const std::optional<std::string> line = UnusableConfigLine(file, {"MODE"});
    if (!c.fault) {
        EXPECT_EQ(line, std::nullopt);
        return;
    }
    ASSERT_TRUE(line.has_value());
    const std::string expectedStart = std::string("savedat.ini: ") + c.fault + " (" + file.string();
    EXPECT_EQ(line->substr(0, expectedStart.size()), expectedStart) << *line;
    EXPECT_NE(line->find("no [MODE] values"), std::string::npos) << *line;
    const std::string tail = ", so every setting reads as 0 or empty";
    ASSERT_GE(line->size(), tail.size());
    EXPECT_EQ(line->substr(line->size() - tail.size()), tail) << *line;
}

const UnusableCase kUnusable[] = {
    {"Missing", "<none>", "not found"},
    {"Directory", "<dir>", "cannot be read"},
    {"Empty", "", "empty file"},
    {"OnlyBlankLines", " \r\n\t\r\n", "empty file"},
    {"RandomBytes",
     std::string("\x8f\x00\x13[MO\xff"
                 "DE]\x02RETRY=3\x00\x7f",
                 17),
     "not a text file"},
    // The port dialogs create the file with their own sections only, as after a start without one.
    {"OnlyThePortSections", "[IPADDR]\r\nFIELD=192.168.0.1\r\n", "no [MODE] values"},
    {"ModeSectionWithoutKeys", "[MODE]\r\n; nothing here\r\n", "no [MODE] values"},
    {"OneKeyIsEnough", "[mode]\r\nDEBUG=0\r\n", nullptr},
    {"ShiftJisTextIsText", "[MODE]\r\nNAME1=\x83\x65\x83\x58\x83\x67\r\n", nullptr},
};

INSTANTIATE_TEST_SUITE_P(ConfigFileCheck, UnusableConfigTest, ::testing::ValuesIn(kUnusable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigFileCheckTest, LinesForEachFaultAndProgram) {
    testing::TempDir dir;
    const std::filesystem::path empty = dir.write("saveinfo.dat", "");
    EXPECT_EQ(UnusableConfigLine(empty, {"MODE", "VERUP", "SAVE"}),
              "saveinfo.dat: empty file (" + empty.string() +
                  "); it gives no [MODE], [VERUP] or [SAVE] values, so every setting reads as 0 or empty");
    const std::filesystem::path text = dir.write("savedat.ini", "[PORTSEL]\nPORT=1\n");
    EXPECT_EQ(UnusableConfigLine(text, {"MODE"}),
              "savedat.ini: no [MODE] values (" + text.string() + "), so every setting reads as 0 or empty");

    EXPECT_EQ(NoAttemptLine("/any/where/savedat.ini", 0),
              "savedat.ini: RETRY is 0, so no attempt is made; set RETRY=1 or more");
    EXPECT_EQ(NoAttemptLine("saveinfo.dat", -2),
              "saveinfo.dat: RETRY is -2, so no attempt is made; set RETRY=1 or more");

    // A RETRY whose text is not a number reads as 0 and is named as not a number.
    EXPECT_EQ(NoAttemptLine("savedat.ini", 0, "three"),
              "savedat.ini: RETRY=three is not a number, so it reads as 0 and no attempt is made; set RETRY=1 or more");
    EXPECT_EQ(NoAttemptLine("savedat.ini", 0, " 0 "),
              "savedat.ini: RETRY is 0, so no attempt is made; set RETRY=1 or more");
    // A count given by a command-line option in place of the file's names the option, not the file.
    EXPECT_EQ(NoAttemptLine("savedat.ini", 0, "3", Language::English, "--retry"),
              "--retry 0: no attempt is made; give --retry 1 or more");

    EXPECT_EQ(WithCauseLine("接続に失敗しました。", "why"), "接続に失敗しました。\r\nwhy");
    EXPECT_EQ(WithCauseLine("接続に失敗しました。", ""), "接続に失敗しました。");
}

// The windows show the same lines in Japanese, written as their messages are.
TEST(ConfigFileCheckTest, JapaneseLinesForTheWindows) {
    testing::TempDir dir;
    const std::filesystem::path empty = dir.write("saveinfo.dat", "");
    EXPECT_EQ(UnusableConfigLine(empty, {"MODE", "VERUP", "SAVE"}, Language::Japanese),
              "saveinfo.dat は空のファイルです（" + empty.string() +
                  "）。[MODE]、[VERUP]または[SAVE] の値がないため、すべての設定が 0 または空になります。");
    const std::filesystem::path text = dir.write("savedat.ini", "[PORTSEL]\nPORT=1\n");
    EXPECT_EQ(UnusableConfigLine(text, {"MODE"}, Language::Japanese),
              "savedat.ini に [MODE] の値がありません（" + text.string() +
                  "）。すべての設定が 0 または空になります。");
    EXPECT_EQ(UnusableConfigLine(dir.path() / "none.ini", {"MODE"}, Language::Japanese),
              "none.ini が見つかりません（" + (dir.path() / "none.ini").string() +
                  "）。[MODE] の値がないため、すべての設定が 0 または空になります。");

    EXPECT_EQ(NoAttemptLine("/any/where/savedat.ini", 0, "0", Language::Japanese),
              "savedat.ini の RETRY が 0 のため、接続を試みません。RETRY=1 以上を設定してください。");
    EXPECT_EQ(NoAttemptLine("saveinfo.dat", 0, "\x8e\x4f", Language::Japanese),
              "saveinfo.dat の RETRY=三 は数値ではないため 0 となり、接続を試みません。RETRY=1 以上を設定してください。");
    EXPECT_EQ(NoAttemptLine("saveinfo.dat", 0, "3", Language::Japanese, "--retry"),
              "--retry 0 のため、接続を試みません。--retry に 1 以上を指定してください。");
}

}  // namespace
}  // namespace kvx::platform
