// Where a program finds its configuration file: the working directory's, else the user's, made from the
// installed sample on first use.
#include "platform/config_location.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "temp_dir.h"

namespace kvx::platform {
namespace {

// Runs in a working directory of its own with XDG_CONFIG_HOME pointing into a folder of its own.
class ConfigLocationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousDirectory_ = std::filesystem::current_path();
        if (const char* xdg = std::getenv("XDG_CONFIG_HOME")) previousXdg_ = xdg;
        std::filesystem::create_directory(dir.path() / "work");
        std::filesystem::current_path(dir.path() / "work");
        ::setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
        std::filesystem::create_directory(dir.path() / "sample");
    }
    void TearDown() override {
        std::filesystem::current_path(previousDirectory_);
        if (previousXdg_) ::setenv("XDG_CONFIG_HOME", previousXdg_->c_str(), 1);
        else ::unsetenv("XDG_CONFIG_HOME");
    }
    std::filesystem::path sample() const { return dir.path() / "sample"; }
    std::filesystem::path user() const { return dir.path() / "config" / "kvx-907"; }

    testing::TempDir dir;

  private:
    std::filesystem::path previousDirectory_;
    std::optional<std::string> previousXdg_;
};

TEST_F(ConfigLocationTest, TheWorkingDirectorysFileComesFirst) {
    std::filesystem::create_directories(user());
    std::ofstream(user() / "savedat.ini") << "[MODE]\r\nRETRY=2\r\n";
    std::ofstream(dir.path() / "work" / "savedat.ini") << "[MODE]\r\nRETRY=1\r\n";
    EXPECT_EQ(LocateConfigFile("savedat.ini", sample()), dir.path() / "work" / "savedat.ini");
}

TEST_F(ConfigLocationTest, ElseTheUsersFileMadeFromTheInstalledSampleOnce) {
    std::ofstream(sample() / "saveinfo.dat") << "[MODE]\r\nSAVE=2\r\n";
    const std::filesystem::path located = LocateConfigFile("saveinfo.dat", sample());
    EXPECT_EQ(located, user() / "saveinfo.dat");
    EXPECT_EQ(testing::fileBytes(located), "[MODE]\r\nSAVE=2\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(user().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the user's folder is the user's own";

    // The user's copy is kept from then on, also when the sample changes.
    std::ofstream(located, std::ios::app) << "[PORTSEL]\r\nCOM=3\r\n";
    std::ofstream(sample() / "saveinfo.dat") << "[MODE]\r\nSAVE=1\r\n";
    EXPECT_EQ(LocateConfigFile("saveinfo.dat", sample()), located);
    EXPECT_EQ(testing::fileBytes(located), "[MODE]\r\nSAVE=2\r\n[PORTSEL]\r\nCOM=3\r\n");
}

TEST_F(ConfigLocationTest, WithNothingInstalledTheWorkingDirectorysPathIsUsed) {
    EXPECT_EQ(LocateConfigFile("savedat.ini", sample()), dir.path() / "work" / "savedat.ini");
    EXPECT_FALSE(std::filesystem::exists(user()));
    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_EQ(UserConfigDirectory(), std::filesystem::path(std::getenv("HOME")) / ".config" / "kvx-907");
}

// The data folder follows the program, wherever its tree lies: the package's /usr as a prefix moved anywhere.
TEST(InstalledDataDirectory, IsTheShareFolderBesideTheProgramsFolder) {
    const struct {
        const char* program;
        const char* data;
    } cases[] = {
        {"/usr/bin/kvxctl", "/usr/share/kvx-907"},
        {"/home/u/moved/tree/bin/kvx-907", "/home/u/moved/tree/share/kvx-907"},
        {"/opt/kvx/./bin/kvx907s", "/opt/kvx/share/kvx-907"},
    };
    for (const auto& c : cases) EXPECT_EQ(DataDirectoryOf(c.program), c.data) << c.program;

    // The running program's own location, whatever the working directory (this test's executable).
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(InstalledDataDirectory(), self.parent_path().parent_path() / "share" / "kvx-907");
}

}  // namespace
}  // namespace kvx::platform
