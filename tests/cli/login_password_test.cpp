// A device whose telnet login password is not the built-in one: kvxctl takes it from a file of the user's own
// that nobody else can read (--password-file) or from KVX_PASSWORD, never from the command line; a refused
// login names its stage below the program's message; the session log masks the password given.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "tests/cli/kvxctl_device_fixture.h"

namespace kvx::cli::testing {
namespace {

using backup::testing::SampleItems;

constexpr const char* kPassword = "Other-Login-pw";

class LoginPasswordTest : public KvxctlDeviceTest {
  protected:
    void TearDown() override { ::unsetenv("KVX_PASSWORD"); }
    std::filesystem::path passwordFile(mode_t mode) {
        const auto file = dir.write("login.pw", std::string(kPassword) + "\n");
        ::chmod(file.c_str(), mode);
        return file;
    }
};

TEST_F(LoginPasswordTest, FileOrEnvironmentGivesThePasswordAndTheLogMasksIt) {
    startDevice(Via::Lan, SampleItems({4, 0, 3}), {"--password", kPassword});

    const KvxctlRun builtIn = run({"--json", "send", "show router"});
    const KvxctlRun fromFile = run(
        {"--session-log", "s.log", "--password-file", passwordFile(0600).string(), "send", "show router"});
    ::setenv("KVX_PASSWORD", kPassword, 1);
    const KvxctlRun fromEnvironment = run({"--session-log", "s.log", "send", "show router"});

    EXPECT_EQ(builtIn.exitCode, 2);
    const nlohmann::json refused = nlohmann::json::parse(builtIn.out);
    EXPECT_EQ(refused["msg"], "ＬＡＮ経由によるアップデートができません。\nシリアル経由で行ってください。");
    EXPECT_EQ(refused["reason"], "the device refused the password at the first login");
    EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
    EXPECT_EQ(fromEnvironment.exitCode, 0) << fromEnvironment.err;
    const std::string log = platform::testing::fileBytes(dir.path() / "s.log");
    EXPECT_EQ(log.find(kPassword), std::string::npos) << log;
    EXPECT_NE(log.find(" > ********\\r\n"), std::string::npos) << log;
}

// Every subcommand logs in with the password given, not only send: the backup's start-up (save) and the
// settings utility's (config) take it too.
TEST_F(LoginPasswordTest, EverySubcommandLogsInWithThePasswordGiven) {
    startDevice(Via::Lan, SampleItems({4, 0, 3}), {"--password", kPassword});
    ::setenv("KVX_PASSWORD", kPassword, 1);
    const std::vector<std::vector<std::string>> runs = {
        {"save", "a.sav"},
        {"--lan", device->sim().lanAddress(), "config", "show", "router"},
        {"send", "show router"}};
    for (const auto& args : runs) {
        SCOPED_TRACE(args.front() == "--lan" ? args[2] : args.front());
        const KvxctlRun done = run(args);
        EXPECT_EQ(done.exitCode, 0) << done.err;
    }
}

TEST_F(LoginPasswordTest, RefusedLoginNamesItsStage) {
    const struct {
        const char* stage;
        const char* reason;
    } cases[] = {
        {"admin", "the device refused the command \"administrator\""},
        {"second", "the device refused the password at the administrator login"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        startDevice(Via::Lan, SampleItems({4, 0, 3}), {"--refuse-password", c.stage});
        const KvxctlRun run = this->run({"send", "show router"});
        EXPECT_EQ(run.exitCode, 2);
        // The program's message first, its cause on the line below.
        EXPECT_TRUE(run.err.starts_with(
            "ＬＡＮ経由によるアップデートができません。\r\nシリアル経由で行ってください。\n"))
            << run.err;
        EXPECT_NE(run.err.find(std::string(c.reason) + "\n"), std::string::npos) << run.err;
    }
}

TEST_F(LoginPasswordTest, AFileOthersCanReadIsRefusedBeforeConnecting) {
    startDevice(Via::Lan, SampleItems({4, 0, 3}), {"--password", kPassword});
    const auto file = passwordFile(0640);
    const KvxctlRun shared = run({"--password-file", file.string(), "send", "show router"});
    ::chmod(file.c_str(), 0600);
    ASSERT_EQ(::chown(file.c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)), 0);
    const KvxctlRun foreign = run({"--password-file", file.string(), "send", "show router"});
    const auto emptyFile = dir.write("empty.pw", "\n");
    ::chmod(emptyFile.c_str(), 0600);
    const KvxctlRun empty = run({"--password-file", emptyFile.string(), "send", "show router"});

    for (const KvxctlRun* refused : {&shared, &foreign}) {
        EXPECT_EQ(refused->exitCode, 2);
        EXPECT_NE(refused->err.find("the password file " + file.string() +
                                    " must be your own and readable by you only (chmod 600)"),
                  std::string::npos)
            << refused->err;
    }
    EXPECT_EQ(empty.exitCode, 2);
    EXPECT_NE(empty.err.find("holds no password"), std::string::npos) << empty.err;
    device->sim().stop();
    EXPECT_TRUE(device->sim().receivedCommands().empty());
}

}  // namespace
}  // namespace kvx::cli::testing
