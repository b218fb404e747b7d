// kvxctl diff: the items in which two archives differ, read with the configuration's title and layout.
#include <gtest/gtest.h>

#include "tests/backup/backup_test_support.h"
#include "tests/cli/kvxctl_process.h"
#include "tests/platform/temp_dir.h"

namespace kvx::cli::testing {
namespace {

using backup::testing::ArchiveOf;
using backup::testing::SampleItems;
using backup::testing::SaveInfo;
using backup::testing::TitleOf;

class KvxctlDiffTest : public ::testing::Test {
  protected:
    // Runs before each test, so every kvxctl run started in dir finds the configuration built from
    // saveInfo.
    void SetUp() override { backup::testing::WriteConfig(dir.path(), saveInfo); }
    // Builds archive text whose first line is the title of the configuration that SetUp wrote, so
    // both files of a diff pass the product-title check.
    std::string archive(const backup::ItemTable& items) const { return ArchiveOf(TitleOf(saveInfo), items); }

    platform::testing::TempDir dir;
    SaveInfo saveInfo;  // groups of 4, 0 and 3 items
};

TEST_F(KvxctlDiffTest, EqualArchivesPrintNothingAndExitZero) {
    dir.write("a.sav", archive(SampleItems({4, 0, 3})));
    // Surplus lines are no items: the archives still hold the same items.
    dir.write("b.sav", archive(SampleItems({4, 0, 3})) + "surplus\r\n");

    // Both paths are relative, so kvxctl resolves them in dir, its working directory.
    const KvxctlRun diff = RunKvxctl(dir.path(), {"diff", "a.sav", "b.sav"});

    // Exit 0 means no item differs, and stdout stays empty.
    EXPECT_EQ(diff.exitCode, 0) << diff.err;
    EXPECT_EQ(diff.out, "");
}

// Output numbers groups and items from 1 and runs in group then item order, whatever the order of
// the edits: groups[0][1] prints as "group 1 item 2", and groups[2][0] comes before groups[2][2].
TEST_F(KvxctlDiffTest, PrintsEachDifferingItemDecoded) {
    backup::ItemTable older = SampleItems({4, 0, 3});
    backup::ItemTable newer = older;
    older.groups[0][1] = "router name \x93\x8c\x8b\x9e";  // 東京
    newer.groups[0][1] = "router name \x91\xe5\x8d\xe3";  // 大阪
    // An empty item on the older side prints as nothing before the arrow.
    older.groups[2][2] = "";
    newer.groups[2][2] = "lan0 10.0.0.1/8";
    newer.groups[2][0] = std::string(150, 'x');  // too long to restore, still compared
    dir.write("a.sav", archive(older));
    dir.write("b.sav", archive(newer));

    const KvxctlRun diff = RunKvxctl(dir.path(), {"diff", "a.sav", "b.sav"});

    // Exit 1 means at least one item differs.
    EXPECT_EQ(diff.exitCode, 1) << diff.err;
    EXPECT_EQ(diff.out,
              "group 1 item 2: router name 東京 -> router name 大阪\n"
              "group 3 item 1: s0g3i1 ｶﾅ -> " +
                  std::string(150, 'x') +
                  "\n"
                  "group 3 item 3:  -> lan0 10.0.0.1/8\n");
}

TEST_F(KvxctlDiffTest, UnreadableArchiveExitsTwoNamingTheFile) {
    SaveInfo otherProduct = saveInfo;
    // A different name1 gives a title other than the configured one, so other.sav is rejected.
    otherProduct.name1 = "OTHER";
    dir.write("a.sav", archive(SampleItems({4, 0, 3})));
    dir.write("other.sav", ArchiveOf(TitleOf(otherProduct), SampleItems({4, 0, 3})));

    const KvxctlRun other = RunKvxctl(dir.path(), {"diff", "a.sav", "other.sav"});
    const KvxctlRun missing = RunKvxctl(dir.path(), {"diff", "missing.sav", "a.sav"});

    // A file that cannot be read exits 2 and prints no differences.
    EXPECT_EQ(other.exitCode, 2);
    EXPECT_EQ(other.out, "");
    EXPECT_NE(other.err.find("other.sav: the first line is not this configuration's product title"),
              std::string::npos)
        << other.err;
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("missing.sav: the file cannot be read"), std::string::npos) << missing.err;
}

TEST_F(KvxctlDiffTest, ControlBytesAreEscapedNotSentToTheTerminal) {
    backup::ItemTable older = SampleItems({4, 0, 3});
    older.groups[0][0] = "name=plain";
    backup::ItemTable newer = older;
    // ESC and BEL bytes, which a terminal would act on.
    newer.groups[0][0] = "name=\x1b]0;owned\x07\x1b[2J";
    dir.write("a.sav", archive(older));
    dir.write("b.sav", archive(newer));

    const KvxctlRun diff = RunKvxctl(dir.path(), {"diff", "a.sav", "b.sav"});

    EXPECT_EQ(diff.exitCode, 1) << diff.err;
    // Each control byte prints as a backslash, x and two lowercase hex digits, for example ESC as
    // \x1b, while printable characters pass through unchanged.
    EXPECT_EQ(diff.out, "group 1 item 1: name=plain -> name=\\x1b]0;owned\\x07\\x1b[2J\n");
}

}  // namespace
}  // namespace kvx::cli::testing
