// WriteArchiveFile never leaves a partial file or destroys the old one; ReadArchiveFile reads the bytes as
// they are.
#include <sys/stat.h>

#include "backup/archive_format.h"
#include "tests/backup/backup_test_support.h"
#include "tests/platform/temp_dir.h"

namespace kvx::backup::testing {
namespace {

using platform::testing::fileBytes;
using platform::testing::TempDir;

mode_t Permissions(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

TEST(ArchiveFileTest, NewArchiveIsTheOwnersAloneAndHoldsExactlyTheBytes) {
    TempDir dir;
    const auto path = dir.path() / "kvxdata.sav";
    const std::string bytes("title\r\n\x83\x5c\r\n\r\n", 11);

    ASSERT_TRUE(WriteArchiveFile(path, bytes));

    EXPECT_EQ(fileBytes(path), bytes);
    EXPECT_EQ(Permissions(path), 0600u);
    EXPECT_EQ(ReadArchiveFile(path), bytes);
}

TEST(ArchiveFileTest, ReplacingKeepsTheOwnersPermissionsAndLeavesNoTemporaryFile) {
    TempDir dir;
    const auto path = dir.write("kvxdata.sav", "an older and longer archive\r\n");
    ::chmod(path.c_str(), 0640);

    ASSERT_TRUE(WriteArchiveFile(path, "new\r\n"));

    EXPECT_EQ(fileBytes(path), "new\r\n");
    EXPECT_EQ(Permissions(path), 0640u);
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"kvxdata.sav"});
}

TEST(ArchiveFileTest, FailedWriteChangesNothing) {
    TempDir dir;
    // A directory stands where the archive should go: the rename fails after the bytes were written.
    const auto occupied = dir.path() / "taken.sav";
    std::filesystem::create_directory(occupied);
    const auto old = dir.write("taken.sav.keep", "old");

    EXPECT_FALSE(WriteArchiveFile(occupied, "new\r\n"));
    EXPECT_FALSE(WriteArchiveFile(dir.path() / "no such folder" / "kvxdata.sav", "new\r\n"));

    EXPECT_TRUE(std::filesystem::is_directory(occupied));
    EXPECT_EQ(fileBytes(old), "old");
    EXPECT_EQ(FileNames(dir.path()), (std::vector<std::string>{"taken.sav", "taken.sav.keep"}));
}

TEST(ArchiveFileTest, ReadsEveryByteAndReportsAMissingFile) {
    TempDir dir;
    const std::string bytes("a\0b\r\nc\rd\n", 9);
    EXPECT_EQ(ReadArchiveFile(dir.write("raw.sav", bytes)), bytes);
    EXPECT_EQ(ReadArchiveFile(dir.path() / "missing.sav"), std::nullopt);

    ItemTable table;
    EXPECT_EQ(LoadArchiveFile(dir.path() / "missing.sav", "t", {}, table).problem,
              ArchiveProblem::Unreadable);
}

}  // namespace
}  // namespace kvx::backup::testing
