// kvxctl --session-log FILE: every byte of a run in both directions, time-stamped, telnet option commands
// named, the login password masked, appended run after run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>

#include "link/link.h"
#include "tests/cli/kvxctl_device_fixture.h"

namespace kvx::cli::testing {
namespace {

using backup::testing::SampleItems;
using platform::testing::fileBytes;

class KvxctlSessionLogTest : public KvxctlDeviceTest, public ::testing::WithParamInterface<Via> {};

TEST_P(KvxctlSessionLogTest, RecordsBothDirectionsWithTheLoginPasswordMasked) {
    startDevice(GetParam(), SampleItems({4, 0, 3}));

    const KvxctlRun first = run({"--session-log", "session.log", "save", "kvxdata.sav"});
    const KvxctlRun second = run({"--session-log", "session.log", "send", "show router"});

    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const std::string log = fileBytes(dir.path() / "session.log");
    const Lines lines = LinesOf(log);
    const std::regex shape(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{6}Z [-<>] .*)");
    // Each run starts with a line naming the device and the subcommand, so that a log that runs against
    // many devices share tells them apart; appended, not replaced.
    const std::string peer = GetParam() == Via::Lan ? "telnet " + device->sim().lanAddress()
                                                    : "serial " + device->sim().serialPath();
    Lines opened;
    for (const auto& line : lines) {
        EXPECT_TRUE(std::regex_match(line, shape)) << line;
        if (line.find(" - session opened") != std::string::npos)
            opened.push_back(line.substr(line.find(" - ")));
    }
    EXPECT_EQ(opened, (Lines{" - session opened: " + peer + ", kvxctl save",
                             " - session opened: " + peer + ", kvxctl send"}))
        << log;
    EXPECT_TRUE(lines.front().ends_with(opened.front())) << log;
    const auto has = [&lines](const std::string& ending) {
        return std::any_of(lines.begin(), lines.end(), [&](const auto& line) { return line.ends_with(ending); });
    };
    EXPECT_TRUE(has(" > getdata 1\\r")) << log;
    EXPECT_TRUE(has(" < getdata 1\\r\\n")) << log;
    EXPECT_TRUE(has(" > exit\\r")) << log;
    EXPECT_EQ(log.find(link::kBuiltInPassword), std::string::npos);
    if (GetParam() == Via::Lan) {
        EXPECT_NE(log.find("< [IAC WILL SUPPRESS-GO-AHEAD][IAC DO ECHO]"), std::string::npos) << log;
        EXPECT_NE(log.find("> [IAC DO SUPPRESS-GO-AHEAD]"), std::string::npos) << log;
        EXPECT_TRUE(has(" > ********\\r")) << log;
        EXPECT_TRUE(has(" > administrator\\r")) << log;
    } else {
        EXPECT_TRUE(has(" > ATT1\\r")) << log;
    }
    struct stat info {};
    ASSERT_EQ(::stat((dir.path() / "session.log").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(KvxctlSessionLogTest, UnwritableLogIsAUsageErrorBeforeConnecting) {
    startDevice(Via::Lan, SampleItems({4, 0, 3}));

    const KvxctlRun save = run({"--session-log", "no-such-dir/session.log", "save", "kvxdata.sav"});

    EXPECT_EQ(save.exitCode, 2);
    EXPECT_NE(save.err.find("kvxctl: cannot open the session log no-such-dir/session.log: "), std::string::npos)
        << save.err;
    device->sim().stop();
    EXPECT_TRUE(device->sim().receivedCommands().empty());
}

TEST_F(KvxctlSessionLogTest, AnotherUsersFileIsRefusedAndAFailedWriteEndsTheRun) {
    startDevice(Via::Lan, SampleItems({4, 0, 3}));
    const auto foreign = dir.write("foreign.log", "");
    ASSERT_EQ(::chown(foreign.c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)), 0);

    const KvxctlRun refused = run({"--session-log", "foreign.log", "send", "show router"});
    // A file that cannot grow past its first lines (a full disk): the shell limits the file size, and the
    // signal that limit raises is ignored, so the write fails.
    const std::string line =
        "cd '" + dir.path().string() + "' && sh -c 'ulimit -f 1; trap \"\" XFSZ; exec \"$0\" \"$@\"' " +
        KVXCTL_EXECUTABLE + " --settle 0 --session-log full.log send 'show router' >/dev/null 2>err.txt";
    const int status = std::system(line.c_str());

    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(
        refused.err.find("kvxctl: cannot open the session log foreign.log: the file belongs to another user"),
        std::string::npos)
        << refused.err;
    EXPECT_EQ(platform::testing::fileBytes(foreign), "");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = fileBytes(dir.path() / "err.txt");
    EXPECT_NE(err.find("kvxctl: cannot write the session log full.log: File too large"), std::string::npos)
        << err;
}

// A link planted at the log's name is refused before the device is reached, and what it points at stays as
// it was; an existing log of the user's that others could read is made private, and the run says so once.
TEST_F(KvxctlSessionLogTest, ALinkIsRefusedAndAnOpenLogIsMadePrivate) {
    startDevice(Via::Lan, SampleItems({4, 0, 3}));
    const auto victim = dir.write("victim.txt", "mine\n");
    std::filesystem::create_symlink(victim, dir.path() / "planted.log");
    const auto open = dir.write("open.log", "earlier run\n");
    ASSERT_EQ(::chmod(open.c_str(), 0644), 0);

    const KvxctlRun refused = run({"--session-log", "planted.log", "send", "show router"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("kvxctl: cannot open the session log planted.log: it is a symbolic link"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(fileBytes(victim), "mine\n");
    EXPECT_TRUE(device->sim().receivedCommands().empty());

    const KvxctlRun logged = run({"--session-log", "open.log", "send", "show router"});
    EXPECT_EQ(logged.exitCode, 0) << logged.err;
    const std::string note = "kvxctl: the session log open.log could be read by others (mode 0644): it is now "
                             "readable by its owner only (0600)\n";
    const std::size_t at = logged.err.find(note);
    EXPECT_NE(at, std::string::npos) << logged.err;
    EXPECT_EQ(logged.err.find(note, at + 1), std::string::npos) << "said once: " << logged.err;
    struct stat info {};
    ASSERT_EQ(::stat(open.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_NE(fileBytes(open).find("> show router\\r"), std::string::npos) << fileBytes(open);
}

INSTANTIATE_TEST_SUITE_P(Transports, KvxctlSessionLogTest, ::testing::Values(Via::Serial, Via::Lan),
                         [](const auto& info) { return info.param == Via::Serial ? "Serial" : "Lan"; });

}  // namespace
}  // namespace kvx::cli::testing
