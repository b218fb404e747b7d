// Why a run failed, as a script reads it from --json: "unreachable" is true exactly when the start-up did not
// reach or log in to the device (nothing listening, a refused login, a silent device, another device, a
// device another program holds), and "reason" names the cause in plain words, the same for save, config and
// send. A device that answered and then refused or stayed silent is not unreachable.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "link/link.h"
#include "tests/cli/kvxctl_device_fixture.h"

namespace kvx::cli::testing {
namespace {

using backup::testing::SampleItems;
using nlohmann::json;

class FailureCauseTest : public KvxctlDeviceTest {
  protected:
    // The subcommand's run with --json over the connection chosen (the simulator's telnet address unless a
    // test chose its serial line).
    // `retry`: the attempts per command (none: the configuration's RETRY); `timeoutMs`: save's and send's
    // time-out per exchange.
    json runOver(const std::string& subcommand, std::optional<int> retry = 1,
                 const std::string& timeoutMs = "") {
        Lines args = {"--json"};
        if (retry) args.insert(args.end(), {"--retry", std::to_string(*retry)});
        args.insert(args.begin() + 1, connection.begin(), connection.end());
        if (subcommand == "save") args.insert(args.end(), {"save", "copy.sav"});
        if (subcommand == "config") args.insert(args.end(), {"config", "show", "router"});
        if (subcommand == "send") args.insert(args.end(), {"send", "show router"});
        if (!timeoutMs.empty()) args.insert(args.end(), {"--timeout", timeoutMs});
        last = run(args);
        json object = json::parse(last.out, nullptr, false);
        EXPECT_TRUE(object.is_object()) << last.out << last.err;
        return object.is_object() ? object : json::object();
    }
    void startLan(std::vector<std::string> simArgs = {}) {
        startDevice(Via::Lan, SampleItems({4, 0, 3}), std::move(simArgs));
        address = device->sim().lanAddress();
        connection = {"--lan", address};
    }

    std::string address;
    Lines connection;
    KvxctlRun last;
};

struct Expected {
    int exit;
    bool unreachable;
    std::string reason;
};

void ExpectCause(const json& object, const KvxctlRun& run, const Expected& expected) {
    EXPECT_EQ(run.exitCode, expected.exit) << run.err;
    EXPECT_EQ(object.value("failed", false), true) << object;
    EXPECT_EQ(object.value("unreachable", !expected.unreachable), expected.unreachable) << object;
    EXPECT_EQ(object.value("reason", ""), expected.reason) << object;
    // The cause is on stderr too, for a person reading it.
    EXPECT_NE(run.err.find("kvxctl: " + expected.reason + "\n"), std::string::npos) << run.err;
}

// The start-up's failures, each over the three start-ups (the backup utility's, the settings utility's, the
// plain connection of send): one way of telling them.
TEST_F(FailureCauseTest, StartUpFailuresAreUnreachableWithTheirCause) {
    const struct {
        const char* name;
        std::vector<std::string> simArgs;
        std::string reason;  // "{address}" stands for the simulator's address
    } cases[] = {
        {"wrong password",
         {"--password", "Not-The-Built-In"},
         "the device refused the password at the first login"},
        {"administrator refused",
         {"--refuse-password", "admin"},
         "the device refused the command \"administrator\""},
        {"wrong device", {"--device-name", "KVX-908"}, "the device reported \"KVX-908\", not \"KVX-907\""},
        // A hang-up as "administrator" arrives is no refusal of it.
        {"hang-up during the login",
         {"--drop-after", "2"},
         "{address} closed the connection during the login"},
    };
    for (const auto& c : cases) {
        startLan(c.simArgs);
        std::string reason = c.reason;
        if (const std::size_t at = reason.find("{address}"); at != std::string::npos)
            reason.replace(at, 9, address);
        for (const char* subcommand : {"save", "config", "send"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + subcommand);
            const json object = runOver(subcommand);
            ExpectCause(object, last, {2, true, reason});
        }
    }
}

// Over the serial line the identification ("ati") tells the other device the same way.
TEST_F(FailureCauseTest, AnotherDeviceOnTheSerialLineIsUnreachable) {
    startDevice(Via::Serial, SampleItems({4, 0, 3}), {"--device-name", "KVX-908"});
    connection = {"--serial", device->sim().serialPath()};
    for (const char* subcommand : {"save", "config", "send"}) {
        SCOPED_TRACE(subcommand);
        const json object = runOver(subcommand);
        ExpectCause(object, last, {2, true, "the device reported \"KVX-908\", not \"KVX-907\""});
    }
}

// A device that sits in its firmware loader answered, so it is not unreachable; every start-up names the
// loader once (the settings utility's ends at "ATT1", which the loader does not know, but that is not the
// cause).
TEST_F(FailureCauseTest, ADeviceInItsFirmwareLoaderIsNamedByEveryStartUp) {
    startDevice(Via::Serial, SampleItems({4, 0, 3}), {"--loader"});
    connection = {"--serial", device->sim().serialPath()};
    const std::string loader =
        "the device is in its firmware loader (it answered \"F1>\"), not its normal firmware: restart it";
    for (const char* subcommand : {"save", "config", "send"}) {
        SCOPED_TRACE(subcommand);
        const json object = runOver(subcommand);
        ExpectCause(object, last, {2, false, loader});
        EXPECT_EQ(last.err.find(loader), last.err.rfind(loader)) << "told once: " << last.err;
    }
}

// A RETRY below 1 makes no attempt; the cause and the line under the message name where the count came
// from: --retry on the command line, or the configuration file's RETRY.
TEST_F(FailureCauseTest, ARetryOfZeroNamesWhereItCameFrom) {
    const std::string fromOption = "--retry 0: no command is sent to the device (give 1 or more)";
    const std::string fromFile =
        "RETRY in the configuration is 0: no command is sent to the device (set it to 1 or more)";
    startLan();
    for (const char* subcommand : {"save", "config", "send"}) {
        SCOPED_TRACE(std::string("--retry 0, ") + subcommand);
        const json object = runOver(subcommand, 0);
        ExpectCause(object, last, {2, false, fromOption});
        EXPECT_EQ(last.err.find("RETRY"), std::string::npos) << "the files hold RETRY=1: " << last.err;
        if (subcommand != std::string("send")) {
            EXPECT_NE(last.err.find("\n--retry 0: no attempt is made; give --retry 1 or more\n"),
                      std::string::npos)
                << last.err;
        }
    }
    saveInfo.retry = 0;
    startLan();
    dir.write("savedat.ini", "[MODE]\r\nRETRY=0\r\n");
    for (const char* subcommand : {"save", "config", "send"}) {
        SCOPED_TRACE(std::string("RETRY=0, ") + subcommand);
        const json object = runOver(subcommand, std::nullopt);
        ExpectCause(object, last, {2, false, fromFile});
        EXPECT_EQ(last.err.find("--retry"), std::string::npos) << last.err;
    }
    EXPECT_TRUE(device->sim().receivedCommands().empty());
}

TEST_F(FailureCauseTest, NothingListeningIsARefusedConnection) {
    startLan();
    device->sim().stop();
    for (const char* subcommand : {"save", "config", "send"}) {
        SCOPED_TRACE(subcommand);
        const json object = runOver(subcommand, 2);
        ExpectCause(object, last, {2, true, "connection refused by " + address});
        EXPECT_EQ(object.value("msg", ""), "接続に失敗しました。") << object;
    }
}

// The identification ("show version") in the start-up gets no answer: unreachable, with the attempts and
// their time-out. The same silence after the start-up (send's own command) is a device that answered.
TEST_F(FailureCauseTest, SilenceInTheStartUpIsUnreachableAndAfterItIsNot) {
    startLan({"--silent", "show version"});
    for (const char* subcommand : {"save", "config"}) {
        SCOPED_TRACE(subcommand);
        const json object = runOver(subcommand, 2);
        ExpectCause(object, last, {2, true, "no answer to \"show version\" after 2 attempts of 3 s"});
    }
    startLan({"--silent", "show router"});
    const json sent = runOver("send", 2, "500");
    SCOPED_TRACE("send");
    ExpectCause(sent, last, {1, false, "no answer to \"show router\" after 2 attempts of 0.5 s"});
}

TEST_F(FailureCauseTest, AfterTheStartUpARefusalOrTimeOutIsNotUnreachable) {
    startLan({"--error", "show router", "--silent", "getdata 1"});
    const json sent = runOver("send");
    ExpectCause(sent, last, {1, false, "the device refused \"show router\""});
    const json saved = runOver("save", 2, "500");
    ExpectCause(saved, last,
                {1, false, "the save failed: no answer to \"getdata 1\" after 2 attempts of 0.5 s"});
    const json shown = runOver("config");
    ExpectCause(shown, last, {1, false, "router: \"show router\\r\" failed: refused by the device"});
}

// A commit the device refuses answers with the error word but without the "Write OK" the commit waits for:
// the wait runs into its time-out, yet the cause is the refusal, not silence.
TEST_F(FailureCauseTest, ARefusalWithoutTheAwaitedAnswerIsNamedARefusal) {
    const struct {
        const char* refused;
        Lines options;
        std::string reason;
    } cases[] = {
        {"savedata", {"--keep-pending"}, "\"savedata\\r\" failed: refused by the device"},
        {"savedata cancel", {}, "\"savedata cancel\\r\" failed: refused by the device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        startLan({"--error", c.refused});
        Lines args = {"--json", "--retry", "1", "--lan", address, "config", "set"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back("router.router-name=branch");
        last = run(args);
        const json object = json::parse(last.out, nullptr, false);
        ASSERT_TRUE(object.is_object()) << last.out << last.err;
        EXPECT_EQ(last.exitCode, 1) << last.err;
        EXPECT_EQ(object.value("unreachable", true), false) << object;
        EXPECT_EQ(object.value("reason", ""), c.reason) << object;
        EXPECT_NE(last.err.find("kvxctl: " + c.reason + "\n"), std::string::npos) << last.err;
    }
}

TEST_F(FailureCauseTest, ADeviceAnotherProgramHoldsNamesTheHolder) {
    startLan();
    link::Link holder;
    ASSERT_TRUE(holder.claimAddress(address));
    for (const char* subcommand : {"save", "config", "send"}) {
        SCOPED_TRACE(subcommand);
        const json object = runOver(subcommand);
        EXPECT_EQ(last.exitCode, 2) << last.err;
        EXPECT_EQ(object.value("unreachable", false), true) << object;
        const std::string reason = object.value("reason", "");
        EXPECT_TRUE(reason.starts_with("the device is in use by another program (")) << reason;
        EXPECT_NE(reason.find("process " + std::to_string(::getpid()) + ")"), std::string::npos) << reason;
    }
    EXPECT_TRUE(device->sim().receivedCommands().empty());
}

}  // namespace
}  // namespace kvx::cli::testing
