// LoadBackupConfig reads every key of saveinfo.dat with its default; CheckBackupConfig refuses what the
// program cannot use.
#include "backup/backup_config.h"

#include "tests/backup/backup_test_support.h"
#include "tests/platform/temp_dir.h"

namespace kvx::backup::testing {
namespace {

using platform::testing::TempDir;

// The file uses CR LF line ends, as ConfigText does; its values show how the loader treats leading
// spaces, trailing text and a hexadecimal count.
TEST(BackupConfigTest, ReadsEveryKey) {
    TempDir dir;
    const auto path =
        dir.write("saveinfo.dat",
                  "[MODE]\r\nDEBUG=99\r\nSEL=1\r\nRETRY=4\r\nAUTO=1\r\nSAVE=2\r\n"
                  "[VERUP]\r\nNUM_LEN=14\r\nFRM_VER=1.05abc\r\nTEL_VER= 2.1\r\nNAME1=KVX-907\r\n"
                  "NAME2=\x90\xdd\x92\xe8\r\nKIKI=KVX\r\n"
                  "[SAVE]\r\nNUM=3\r\n1=12\r\n2= 0\r\n3=0x10\r\n");

    const BackupConfig config = LoadBackupConfig(path);

    EXPECT_EQ(config.debug, 99);
    EXPECT_EQ(config.sel, 1);
    EXPECT_EQ(config.retry, 4);
    EXPECT_EQ(config.autoScan, 1);
    EXPECT_EQ(config.save, 2);
    EXPECT_EQ(config.numLen, 14);
    // FRM_VER=1.05abc reads as 1.05 with its trailing letters ignored, and TEL_VER= 2.1 reads as
    // 2.1 despite the leading space.
    EXPECT_DOUBLE_EQ(config.frmVer, 1.05);
    EXPECT_DOUBLE_EQ(config.telVer, 2.1);
    EXPECT_EQ(config.kiki, "KVX");
    EXPECT_EQ(config.num, 3);
    // 3=0x10 is read as hexadecimal 16 and 2= 0 as 0, so counts is {12, 0, 16} and totalItems()
    // sums it to 28.
    EXPECT_EQ(config.counts, (std::vector<int>{12, 0, 16}));
    EXPECT_EQ(config.totalItems(), 28);
    // productTitle() joins NAME1 and NAME2 with the two bytes \x81\x40 between them.
    EXPECT_EQ(config.productTitle(), "KVX-907\x81\x40\x90\xdd\x92\xe8");
    EXPECT_EQ(config.path, path);
    // A nullopt from CheckBackupConfig means the configuration is accepted as it stands.
    EXPECT_EQ(CheckBackupConfig(config), std::nullopt);
}

TEST(BackupConfigTest, MissingKeysAndFileReadAsDefaults) {
    TempDir dir;
    // A file holding only a section header and a comment, and a path with no file behind it, must
    // both load as all defaults.
    for (const auto& path :
         {dir.write("saveinfo.dat", "[MODE]\r\n; nothing else\r\n"), dir.path() / "missing.dat"}) {
        SCOPED_TRACE(path);
        const BackupConfig config = LoadBackupConfig(path);
        EXPECT_EQ(config.debug + config.sel + config.retry + config.autoScan + config.save + config.numLen,
                  0);
        EXPECT_EQ(config.frmVer, 0);
        EXPECT_EQ(config.telVer, 0);
        EXPECT_EQ(config.name1 + config.name2 + config.kiki, "");
        EXPECT_EQ(config.num, 0);
        EXPECT_TRUE(config.counts.empty());
        // With both names empty, the title still holds the two separator bytes.
        EXPECT_EQ(config.productTitle(), "\x81\x40");
        // Such a file gives no values: the message names it and what it lacks on its second line.
        const std::optional<std::string> message = CheckBackupConfig(config);
        ASSERT_TRUE(message.has_value());
        // The message is a fixed first line, then CR LF, then the loader's unusableLine, which
        // holds the file name followed by a colon and a space.
        EXPECT_EQ(message->substr(0, message->find("\r\n")), "外部ファイルに誤りがあります。");
        EXPECT_EQ(message->substr(message->find("\r\n") + 2), config.unusableLine);
        EXPECT_NE(config.unusableLine.find(path.filename().string() + ": "), std::string::npos);
    }
}

// A missing NUM or count reads as 0 in a profile file; here it would make a save replace an archive with a
// title-only file and a restore send nothing but "savedata restart". It is a configuration error that names
// the key; NUM=0 written as such still means no groups.
TEST(BackupConfigTest, MissingOrNonNumericSaveKeysAreConfigurationErrors) {
    TempDir dir;
    const std::string head = "[MODE]\r\nSAVE=2\r\n";
    // Every text starts with SAVE=2, so only the [SAVE] section decides the outcome; a nullopt
    // message means the file must be accepted.
    const struct {
        const char* name;
        std::string text;
        std::optional<std::string> message;
    } cases[] = {
        {"no SAVE section", head, "[SAVE] NUM: missing or not a number"},
        {"no NUM key", head + "[SAVE]\r\n1=3\r\n", "[SAVE] NUM: missing or not a number"},
        {"empty NUM", head + "[SAVE]\r\nNUM=\r\n", "[SAVE] NUM: missing or not a number"},
        {"binary NUM", head + "[SAVE]\r\nNUM=\x01\x02\xff\r\n", "[SAVE] NUM: missing or not a number"},
        {"count key 2 missing", head + "[SAVE]\r\nNUM=3\r\n1=4\r\n3=1\r\n", "[SAVE] 2: missing or not a number"},
        {"count not a number", head + "[SAVE]\r\nNUM=2\r\n1=4\r\n2=four\r\n", "[SAVE] 2: missing or not a number"},
        {"NUM=0 as written", head + "[SAVE]\r\nNUM=0\r\n", std::nullopt},
        {"signed and hexadecimal numbers", head + "[SAVE]\r\nNUM=+2\r\n1=0x4\r\n2= 7 ; seven\r\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rewrites the same saveinfo.dat. The last case shows that a plus sign, a 0x
        // prefix and a trailing ; comment still read as the numbers 2, 4 and 7.
        const BackupConfig config = LoadBackupConfig(dir.write("saveinfo.dat", c.text));
        const auto problem = CheckBackupConfig(config);
        if (c.message)
            EXPECT_EQ(problem, "外部ファイルに誤りがあります。\r\n" + *c.message);
        else
            EXPECT_EQ(problem, std::nullopt);
    }
}

// One input for CheckBackupConfig, built through SaveInfo so that the file has ConfigText's
// layout; message is nullopt where the configuration must pass.
struct CheckCase {
    const char* name;
    int save;
    std::vector<int> counts;
    std::optional<std::string> message;
};

TEST(BackupConfigTest, CheckRefusesWhatTheItemTableCannotHold) {
    // SAVE values other than 2 get only the fixed first line. Range errors add a line with the
    // key, the value and the allowed range, such as NUM 129 against 0 - 128, or group 2's count
    // 1025 against 0 - 1024.
    const CheckCase cases[] = {
        {"SAVE 2 at the limits", 2, std::vector<int>(kMaxGroups, kMaxItemsPerGroup), std::nullopt},
        {"SAVE 0", 0, {1}, "外部ファイルに誤りがあります。"},
        {"SAVE 1", 1, {1}, "外部ファイルに誤りがあります。"},
        {"SAVE 3", 3, {1}, "外部ファイルに誤りがあります。"},
        {"NUM 129", 2, std::vector<int>(129, 1),
         "外部ファイルに誤りがあります。\r\n[SAVE] NUM = 129 (0 - 128)"},
        {"count 1025", 2, {3, 1025}, "外部ファイルに誤りがあります。\r\n[SAVE] 2 = 1025 (0 - 1024)"},
        {"negative count", 2, {-1}, "外部ファイルに誤りがあります。\r\n[SAVE] 1 = -1 (0 - 1024)"},
    };
    TempDir dir;
    for (const auto& check : cases) {
        SCOPED_TRACE(check.name);
        SaveInfo saveInfo;
        saveInfo.save = check.save;
        saveInfo.counts = check.counts;
        // ConfigText writes NUM from counts.size(), so the 129-element vector yields NUM=129.
        const BackupConfig config = LoadBackupConfig(WriteConfig(dir.path(), saveInfo));
        EXPECT_EQ(CheckBackupConfig(config), check.message);
    }
}

TEST(BackupConfigTest, NegativeOrHugeNumIsRefusedWithoutReadingCounts) {
    TempDir dir;
    // -1 and the largest int are both out of range; the empty counts show that no count keys are
    // read for them.
    for (const auto& [num, message] : {std::pair{"-1", "[SAVE] NUM = -1 (0 - 128)"},
                                       std::pair{"2147483647", "[SAVE] NUM = 2147483647 (0 - 128)"}}) {
        const BackupConfig config = LoadBackupConfig(
            dir.write("saveinfo.dat", std::string("[MODE]\nSAVE=2\n[SAVE]\nNUM=") + num + "\n"));
        EXPECT_TRUE(config.counts.empty());
        EXPECT_EQ(CheckBackupConfig(config), std::string("外部ファイルに誤りがあります。\r\n") + message);
    }
}

}  // namespace
}  // namespace kvx::backup::testing
