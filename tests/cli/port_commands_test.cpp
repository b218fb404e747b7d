// kvxctl and the serial ports of the machine: the COM list, and why a port does not open, on stderr.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "peers.h"
#include "platform/whole_file.h"
#include "tests/cli/kvxctl_process.h"
#include "tests/platform/temp_dir.h"

namespace kvx::cli::testing {
namespace {

TEST(KvxctlPorts, ListsTheConfiguredPortsBesideTheDevicesFound) {
    platform::testing::TempDir dir;
    kvx::testing::PtyPeer port;
    dir.write("saveinfo.dat", "[COMPORTS]\r\nCOM1=" + port.slavePath() + "\r\n");
    const KvxctlRun run = RunKvxctl(dir.path(), {"ports"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.find("COM1  " + port.slavePath() + "  (saveinfo.dat [COMPORTS])\n"), 0u) << run.out;
}

TEST(KvxctlPortErrors, RawSaysWhyThePortDidNotOpenAsTheFullSetupDoes) {
    platform::testing::TempDir dir;
    const std::string missing = (dir.path() / "no-such-port").string();
    const std::string expected = "ポートがオープンできません。\nkvxctl: " + missing +
                                 ": no such device (the adapter is unplugged or the name is wrong)\n";
    for (const bool raw : {false, true}) {
        std::vector<std::string> args = {"--settle", "0", "--serial", missing};
        if (raw) args.push_back("--raw");
        args.insert(args.end(), {"send", "show version"});
        const KvxctlRun run = RunKvxctl(dir.path(), args);
        EXPECT_EQ(run.exitCode, 2) << "raw " << raw;
        EXPECT_EQ(run.err, expected) << "raw " << raw;
    }
}

// True when a user who is neither the owner nor in the group of any folder on the way may enter `dir`.
bool OthersMayEnter(const std::filesystem::path& dir) {
    for (std::filesystem::path at = dir; ; at = at.parent_path()) {
        struct stat st {};
        if (::stat(at.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) return false;
        if (at == at.root_path() || at.parent_path() == at) return true;
    }
}

// kvxctl run as a user without access to the device: nobody when the test runs as root (who may open
// anything), else the test's own user with the device's permissions taken away. nobody runs a copy of the
// program in `dir`, which the caller has made enterable by others: the build tree may lie in a private folder.
KvxctlRun RunWithoutAccess(const std::filesystem::path& dir, const std::string& device) {
    const bool root = ::geteuid() == 0;
    if (!root) ::chmod(device.c_str(), 0);
    std::string program = KVXCTL_EXECUTABLE;
    if (root) {
        const std::filesystem::path copy = dir / "kvxctl";
        std::filesystem::copy_file(program, copy, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::permissions(copy, std::filesystem::perms(0755));
        program = copy.string();
    }
    const std::string errPath = (dir / "err").string();
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    std::vector<std::string> argv = {program, "--settle", "0", "--serial", device, "send", "show version"};
    std::vector<char*> pointers;
    for (auto& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        constexpr uid_t kNobody = 65534;
        ::dup2(err, STDERR_FILENO);
        if (::chdir(dir.c_str()) != 0) ::_exit(126);
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(126);
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }
    ::close(err);
    int status = 0;
    ::waitpid(pid, &status, 0);
    KvxctlRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::error_code ignored;
    run.err = platform::readWholeFile(errPath, ignored).value_or("");
    return run;
}

TEST(KvxctlPortErrors, PermissionDeniedNamesTheGroupToJoin) {
    platform::testing::TempDir dir;
    ::chmod(dir.path().c_str(), 0755);  // the unprivileged run starts in it
    if (::geteuid() == 0 && !OthersMayEnter(dir.path()))
        GTEST_SKIP() << "nobody cannot enter " << dir.path()
                     << " (a folder on its path is private); set TMPDIR to a folder others may enter";
    kvx::testing::PtyPeer port;
    struct stat st {};
    ASSERT_EQ(::stat(port.slavePath().c_str(), &st), 0);
    const group* owner = ::getgrgid(st.st_gid);
    ASSERT_NE(owner, nullptr);
    const std::string group = owner->gr_name;

    const KvxctlRun run = RunWithoutAccess(dir.path(), port.slavePath());
    EXPECT_EQ(run.exitCode, 2);
    std::string expected =
        "ポートがオープンできません。\nkvxctl: " + port.slavePath() + ": permission denied";
    if (group != "root")
        expected += " (the device belongs to group " + group + ": join it with 'sudo usermod -aG " + group +
                    " $USER', then log in again)";
    EXPECT_EQ(run.err, expected + "\n");
}

}  // namespace
}  // namespace kvx::cli::testing
