// Whole-file reads and atomic replacement.
#include "platform/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "temp_dir.h"

namespace kvx::platform {
namespace {

using testing::fileBytes;
using testing::TempDir;

// Counts the entries in a directory; the tests use it to check that no temporary file is left
// beside the target.
std::size_t entryCount(const std::filesystem::path& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(ReadWholeFile, ReadsEveryByteOrSaysWhyNot) {
    TempDir dir;
    std::string bytes;
    // 7 shares no factor with 256, so every run of 256 steps gives each byte value once.
    for (int i = 0; i < 100000; ++i) bytes += static_cast<char>(i * 7);  // includes NUL, CR and LF bytes
    std::error_code error;
    EXPECT_EQ(readWholeFile(dir.write("big.bin", bytes), error), bytes);
    EXPECT_FALSE(error);
    // An empty file gives an empty string, not a failure.
    EXPECT_EQ(readWholeFile(dir.write("empty.bin", ""), error), "");

    // On failure, the result is empty and error holds the reason from the system.
    EXPECT_FALSE(readWholeFile(dir.path() / "absent", error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(readWholeFile(dir.path(), error));
    EXPECT_EQ(error, std::errc::is_a_directory);
}

TEST(WriteFileAtomically, ReplacesContentKeepsModeAndLeavesNoTemporary) {
    TempDir dir;
    const auto file = dir.write("archive.sav", "old content that is longer");
    // The mode is set to a value other than the default beforehand, so the check below shows that
    // the replacement kept it.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);

    ASSERT_TRUE(writeFileAtomically(file, "new"));
    EXPECT_EQ(fileBytes(file), "new");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // Only the target is left; nothing used during the replacement remains.
    EXPECT_EQ(entryCount(dir.path()), 1u);
}

// Writing through a symbolic link changes the file it points to and leaves the link in place.
TEST(WriteFileAtomically, ReplacesTheTargetOfASymbolicLink) {
    TempDir dir;
    const auto target = dir.write("real.ini", "old");
    const auto link = dir.path() / "link.ini";
    // The link target is relative, so it resolves inside the same directory.
    std::filesystem::create_symlink(target.filename(), link);

    ASSERT_TRUE(writeFileAtomically(link, "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(fileBytes(target), "new");
}

TEST(WriteFileAtomically, FailsWithoutTouchingAnything) {
    TempDir dir;
    EXPECT_FALSE(writeFileAtomically(dir.path() / "missing-dir" / "f", "x"));
    const auto sub = dir.path() / "sub";
    std::filesystem::create_directory(sub);
    dir.write("sub/keep", "kept");
    EXPECT_FALSE(writeFileAtomically(sub, "x")) << "a directory cannot be replaced by a file";
    EXPECT_EQ(fileBytes(sub / "keep"), "kept");
    // Only "sub" is left at the top level, so neither failed write left a file behind.
    EXPECT_EQ(entryCount(dir.path()), 1u);
}

}  // namespace
}  // namespace kvx::platform
