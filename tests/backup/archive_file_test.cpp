// WriteArchiveFile never leaves a partial file or destroys the old one; ReadArchiveFile reads the bytes as
// they are.
#include <sys/stat.h>
#include <unistd.h>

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
    std::error_code error;
    EXPECT_EQ(ReadArchiveFile(path, error), bytes);
}

// An archive holds passwords: whatever mode the one it replaces had (made by hand, copied in, saved by an
// older version), the new one is its owner's alone, under any file mask.
TEST(ArchiveFileTest, ReplacingMakesTheArchiveTheOwnersAloneAndLeavesNoTemporaryFile) {
    for (const mode_t old : {0644u, 0640u, 0666u, 0600u, 0200u}) {
        SCOPED_TRACE(old);
        TempDir dir;
        const auto path = dir.write("kvxdata.sav", "an older and longer archive\r\n");
        ASSERT_EQ(::chmod(path.c_str(), old), 0);
        const mode_t umask = ::umask(0);

        const bool written = WriteArchiveFile(path, "new\r\n");

        ::umask(umask);
        ASSERT_TRUE(written);
        EXPECT_EQ(fileBytes(path), "new\r\n");
        EXPECT_EQ(Permissions(path), 0600u);
        EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"kvxdata.sav"});
    }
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
    std::error_code error;
    EXPECT_EQ(ReadArchiveFile(dir.write("raw.sav", bytes), error), bytes);
    EXPECT_EQ(ReadArchiveFile(dir.path() / "missing.sav", error), std::nullopt);

    ItemTable table;
    EXPECT_EQ(LoadArchiveFile(dir.path() / "missing.sav", "t", {}, table).problem,
              ArchiveProblem::Unreadable);
}

// What is not a regular file is refused at once, naming the cause, instead of being read until the memory
// runs out (/dev/zero) or forever (a FIFO with no writer).
TEST(ArchiveFileTest, RefusesWhatIsNotARegularFileAndNamesTheCause) {
    TempDir dir;
    const auto fifo = dir.path() / "pipe.sav";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto loop = dir.path() / "loop.sav";
    std::filesystem::create_symlink("loop.sav", loop);
    const struct {
        std::filesystem::path path;
        std::string text;
    } cases[] = {
        {"/dev/zero", "the file cannot be read: not a regular file (a device, FIFO or socket)"},
        {fifo, "the file cannot be read: not a regular file (a device, FIFO or socket)"},
        {dir.path(), "the file cannot be read: Is a directory"},
        {loop, "the file cannot be read: Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ItemTable table;
        const ArchiveCheck check = LoadArchiveFile(c.path, "t", {1}, table);
        EXPECT_EQ(check.problem, ArchiveProblem::Unreadable);
        EXPECT_EQ(ArchiveProblemText(check), c.text);
    }
}

TEST(ArchiveFileTest, FileBeyondTheSizeCapIsRefused) {
    TempDir dir;
    const auto big = dir.path() / "big.sav";
    std::filesystem::resize_file(dir.write("big.sav", ""), 64u * 1024 * 1024 + 1);
    std::error_code error;
    EXPECT_EQ(ReadArchiveFile(big, error), std::nullopt);
    EXPECT_EQ(error.message(), "larger than 64 MB");
}

// A write-protected archive is refused rather than replaced, and the check before a save names the cause.
TEST(ArchiveFileTest, WriteProtectedArchiveIsNotReplaced) {
    TempDir dir;
    const auto path = dir.write("kvxdata.sav", "protected\r\n");
    ::chmod(path.c_str(), 0444);

    EXPECT_EQ(ArchiveWriteProblem(path), path.string() + ": write-protected");
    EXPECT_FALSE(WriteArchiveFile(path, "new\r\n"));

    EXPECT_EQ(fileBytes(path), "protected\r\n");
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"kvxdata.sav"});
}

TEST(ArchiveFileTest, CheckBeforeSavingNamesWhyTheFileCannotBeMade) {
    TempDir dir;
    const auto notAFolder = dir.write("plain.txt", "x");
    std::filesystem::create_directory(dir.path() / "folder.sav");
    EXPECT_EQ(ArchiveWriteProblem(dir.path() / "new.sav"), "");
    EXPECT_EQ(ArchiveWriteProblem(notAFolder / "kvxdata.sav"), (notAFolder / "kvxdata.sav").string() + ": Not a directory");
    EXPECT_EQ(ArchiveWriteProblem(dir.path() / "no such folder" / "a.sav"),
              (dir.path() / "no such folder" / "a.sav").string() + ": No such file or directory");
    EXPECT_EQ(ArchiveWriteProblem(dir.path() / "folder.sav"), (dir.path() / "folder.sav").string() + ": Is a directory");
    EXPECT_EQ(ArchiveWriteProblem("/dev/null"), "/dev/null: not a regular file (a device, FIFO or socket)");
    // Checking leaves nothing behind.
    EXPECT_EQ(FileNames(dir.path()), (std::vector<std::string>{"folder.sav", "plain.txt"}));
}

TEST(ArchiveFileTest, NextSaveRemovesTemporaryFilesOfKilledSaves) {
    TempDir dir;
    // A process id that cannot be running (above the kernel's limit), and this process's own.
    dir.write("kvxdata.sav.tmp-99999999-0", "half written");
    dir.write("other.sav.tmp-99999999-3", "half written");
    const std::string mine = "kvxdata.sav.tmp-" + std::to_string(::getpid()) + "-7";
    dir.write(mine, "in progress");
    dir.write("notes.tmp-text", "not a temporary file of a save");

    ASSERT_TRUE(WriteArchiveFile(dir.path() / "kvxdata.sav", "new\r\n"));

    EXPECT_EQ(FileNames(dir.path()), (std::vector<std::string>{"kvxdata.sav", mine, "notes.tmp-text"}));
}

}  // namespace
}  // namespace kvx::backup::testing
