// Why a port did not open, on real device files: a path that does not exist, a COM name with nothing behind
// it, and a pseudo-terminal held by another process.
#include "platform/port_open_failure.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>

#include "link/connection_setup.h"
#include "link/link_fault.h"
#include "link/link.h"
#include "peers.h"

namespace kvx::testing {
namespace {

using platform::Language;
using platform::PortProblem;

// A child process that opens the path and takes the lock the programs take, until the returned pipe end is
// closed. Only async-signal-safe calls run in the child.
struct LockHolder {
    explicit LockHolder(const std::string& path) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) throw std::runtime_error("pipe");
        pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY);
            const char ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? '1' : '0';
            [[maybe_unused]] ssize_t n = ::write(ready[1], &ok, 1);
            char ignored;
            n = ::read(release[0], &ignored, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        releaseFd = release[1];
        char ok = '0';
        locked = ::read(ready[0], &ok, 1) == 1 && ok == '1';
        ::close(ready[0]);
    }
    ~LockHolder() {
        ::close(releaseFd);
        ::waitpid(pid, nullptr, 0);
    }
    pid_t pid = -1;
    int releaseFd = -1;
    bool locked = false;
};

std::string OwnProcessName() {
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

TEST(PortOpenFailure, NamesTheDeviceAndTheReason) {
    PtyPeer heldPort;
    LockHolder holder(heldPort.slavePath());
    ASSERT_TRUE(holder.locked);

    link::Link link;
    link.setPortResolver([&](std::string_view name) {
        if (name == "COM1") return std::string("/dev/kvx-absent-port");
        if (name == "COM2") return std::string();  // nothing behind the name
        return heldPort.slavePath();
    });
    const std::string holderText = OwnProcessName() + ", process " + std::to_string(holder.pid);
    const struct {
        const char* port;
        PortProblem problem;
        std::string english;
    } cases[] = {
        {"COM1", PortProblem::NoDevice,
         "/dev/kvx-absent-port: no such device (the adapter is unplugged or the name is wrong)"},
        {"COM2", PortProblem::NothingBehindName,
         "COM2: no serial device is present for this name (is the adapter plugged in?)"},
        {"COM3", PortProblem::InUse, heldPort.slavePath() + ": in use by another program (" + holderText + ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        EXPECT_EQ(link.SerialOpen(c.port), -1);
        EXPECT_FALSE(link.serialOpen());
        const platform::PortOpenFailure& failure = link.lastSerialOpenFailure();
        EXPECT_EQ(failure.problem, c.problem);
        EXPECT_EQ(failure.portName, c.port);
        EXPECT_EQ(platform::DescribePortFailure(failure, Language::English), c.english);
    }
    EXPECT_EQ(link.lastSerialOpenFailure().holderPid, holder.pid);
    EXPECT_NE(platform::DescribePortFailure(link.lastSerialOpenFailure(), Language::Japanese)
                  .find("他のプログラムが使用中です（" + OwnProcessName() + "、PID " + std::to_string(holder.pid) + "）"),
              std::string::npos);
}

TEST(PortOpenFailure, TheSetupAddsTheReasonBelowTheProgramsMessage) {
    link::Link link;
    link.setRetryCount(1);
    link.setPortResolver([](std::string_view) { return std::string("/dev/kvx-absent-port"); });
    link::SerialSetup fixed;
    fixed.comNumber = 4;
    const auto result = link::ConnectSerial(link, fixed);
    ASSERT_EQ(result.outcome, link::SetupOutcome::PortNotOpened);
    EXPECT_EQ(link::SetupFailureMessage(link::Program::Settings, result.outcome, "KVX-907"), "ポートがオープンできません。");
    EXPECT_EQ(link::SetupFailureDetail(result, Language::Japanese),
              "/dev/kvx-absent-port: デバイスがありません（アダプタが外れているか、名前が違います）");

    // A scan that accepts nothing lists the ports it could not open; all nine names reach one path here,
    // which is said once.
    link::SerialSetup scan;
    scan.comNumber = link::kAutoScanComNumber;
    const auto scanned = link::ConnectSerial(link, scan);
    ASSERT_EQ(scanned.outcome, link::SetupOutcome::WrongDevice);
    EXPECT_EQ(scanned.portFailures.size(), 9u);
    EXPECT_EQ(link::SetupFailureDetail(scanned, Language::English),
              "/dev/kvx-absent-port: no such device (the adapter is unplugged or the name is wrong)");
}

// A device lock refused for an unsafe folder or lock file: the window's line (Japanese) and kvxctl's
// (English) name the device, what is wrong and the command that sets it right, and the link's cause says
// the same.
TEST(PortOpenFailure, ARefusedLockSaysWhatIsWrongAndHowToSetItRight) {
    using platform::LockProblem;
    const std::string folder = "/run/lock/kvx-907";
    const std::string file = folder + "/KVX-907_MAC_00-80-6d-00-00-01.lock";
    const std::string install = "sudo install -d -m 1777 -o root -g root " + folder;
    const struct {
        LockProblem problem;
        std::string path;
        mode_t mode;
        int error;
        std::string japanese;
        std::string english;
        std::string fix;
    } cases[] = {
        {LockProblem::FolderMissing, folder, 0, EACCES, "ロックフォルダ /run/lock/kvx-907 がなく、作成できません",
         "the lock folder /run/lock/kvx-907 is missing and cannot be made (Permission denied)", install},
        {LockProblem::FolderNotFolder, folder, 0777, 0, "がフォルダではありません", "is not a folder",
         "sudo rm " + folder + " && " + install},
        {LockProblem::FolderNotShared, folder, 01755, 0, "のアクセス権が 1755 です", "has mode 1755, not 1777", install},
        {LockProblem::FolderOwner, folder, 01777, 0, "の所有者がユーザー 4321 です", "belongs to user 4321", install},
        {LockProblem::LockLink, file, 0777, ELOOP, "がシンボリックリンクです", "a symbolic link stands at the lock file",
         "sudo rm -r " + file},
        {LockProblem::LockNotFile, file, 0666, 0, "が通常のファイルではありません", "is not a plain file",
         "sudo rm -r " + file},
        {LockProblem::LockUnopenable, file, 0644, EACCES, "を開けません（所有者 4321、アクセス権 0644",
         "cannot be opened to lock it (owner 4321, mode 0644: Permission denied)", "sudo rm -r " + file},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        platform::LockRefusal refusal;
        refusal.problem = c.problem;
        refusal.path = c.path;
        refusal.folder = folder;
        refusal.mode = c.mode;
        refusal.owner = 4321;  // a user without a name: the number stands for it
        refusal.error = c.error;
        const auto failure = platform::DiagnoseLockRefusal("KVX-907 00-80-6d-00-00-01", refusal);
        const std::string japanese = platform::DescribePortFailure(failure, Language::Japanese);
        const std::string english = platform::DescribePortFailure(failure, Language::English);
        EXPECT_TRUE(japanese.starts_with("KVX-907 00-80-6d-00-00-01：")) << japanese;
        EXPECT_NE(japanese.find(c.japanese), std::string::npos) << japanese;
        EXPECT_NE(english.find(c.english), std::string::npos) << english;
        // The command ends each line, so that it can be copied as it stands.
        EXPECT_TRUE(japanese.ends_with("：" + c.fix)) << japanese;
        EXPECT_TRUE(english.ends_with(": " + c.fix)) << english;
        EXPECT_EQ(link::InUseCause(failure),
                  "the device cannot be locked against other programs: " +
                      platform::DescribeLockRefusal(refusal, Language::English));
    }
}

TEST(PortOpenFailure, AFileIsNotASerialPort) {
    char path[] = "/tmp/kvx-not-a-port-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    link::Link link;
    link.setPortResolver([&](std::string_view) { return std::string(path); });
    EXPECT_EQ(link.SerialOpen("COM1"), -2);
    EXPECT_EQ(link.lastSerialOpenFailure().problem, PortProblem::NotSerial);
    EXPECT_EQ(platform::DescribePortFailure(link.lastSerialOpenFailure(), Language::English),
              std::string(path) + ": not a serial port");
    ::unlink(path);
}

}  // namespace
}  // namespace kvx::testing
