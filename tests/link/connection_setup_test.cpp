// Finding the device: serial probes and scan, the command-interface switch, and the LAN attempts, against the
// simulated device (and scripted peers where a port must stay untouched).
#include "link/connection_setup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "peers.h"
#include "platform/lock_holder.h"
#include "sim_process.h"
#include "tests/support/reserved_port.h"

namespace kvx::testing {
namespace {

using namespace std::chrono_literals;
using link::Program;
using link::SetupOutcome;

bool Received(const SimProcess& sim, const std::string& escapedLine) {
    const auto lines = sim.receivedCommands();
    return std::find(lines.begin(), lines.end(), escapedLine) != lines.end();
}

link::SerialSetup SerialPlan(Program program, int com) {
    link::SerialSetup setup;
    setup.program = program;
    setup.comNumber = com;
    setup.deviceName = "KVX-907";
    setup.versionLength = 12;
    setup.settle = 0ms;
    return setup;
}

// A link whose COM names map to the given paths; the others to a path that does not exist.
void MapPorts(link::Link& link, std::map<std::string, std::string> ports) {
    link.setPortResolver([ports](std::string_view name) {
        const auto it = ports.find(std::string(name));
        return it == ports.end() ? std::string("/dev/kvx-absent-port") : it->second;
    });
}

TEST(SerialScan, FirstAcceptedPortWinsAndLaterPortsAreNotTouched) {
    SimProcess other({"--no-telnet", "--device-name", "OTHER-100"});
    SimProcess device({"--no-telnet"});
    PtyPeer untouched;
    link::Link link;
    link.setRetryCount(1);
    MapPorts(link, {{"COM2", other.serialPath()}, {"COM3", device.serialPath()}, {"COM4", untouched.slavePath()}});

    const auto result = link::ConnectSerial(link, SerialPlan(Program::Backup, link::kAutoScanComNumber));
    EXPECT_EQ(result.outcome, SetupOutcome::Connected);
    EXPECT_EQ(result.comNumber, 3);
    EXPECT_EQ(result.serialVersion, "Version 1.05");
    EXPECT_TRUE(Received(other, "ati\\r")) << "COM2 was probed and passed over";
    EXPECT_TRUE(Received(device, "ATT1\\r"));
    EXPECT_EQ(untouched.readFor(100ms), "") << "COM4 must not be opened after COM3 was accepted";
}

TEST(SerialScan, NoPortAcceptedLeavesTheLastOpenedPortOpen) {
    SimProcess other({"--no-telnet", "--device-name", "OTHER-100"});
    link::Link link;
    link.setRetryCount(1);
    MapPorts(link, {{"COM9", other.serialPath()}});
    auto setup = SerialPlan(Program::Settings, 2);
    setup.alwaysScan = true;  // "AUTO" 1 scans even with a chosen port
    const auto result = link::ConnectSerial(link, setup);
    EXPECT_EQ(result.outcome, SetupOutcome::WrongDevice);
    EXPECT_TRUE(link.serialOpen());
}

TEST(SerialSetup, FirmwareLoaderIsAcceptedWithoutIdentification) {
    SimProcess loader({"--no-telnet", "--loader"});
    link::Link link;
    link.setRetryCount(1);
    MapPorts(link, {{"COM1", loader.serialPath()}});
    const auto result = link::ConnectSerial(link, SerialPlan(Program::Settings, link::kAutoScanComNumber));
    EXPECT_TRUE(result.firmwareLoader);
    EXPECT_EQ(result.comNumber, 1);
    EXPECT_TRUE(Received(loader, "FROM\\r\\n"));
    EXPECT_FALSE(Received(loader, "ati\\r"));
    // The loader does not enter the command interface.
    EXPECT_EQ(result.outcome, SetupOutcome::Att1Unanswered);
}

TEST(SerialSetup, FixedPortOutcomes) {
    struct Case {
        std::vector<std::string> simArgs;
        int versionLength;
        SetupOutcome outcome;
        std::string version;
    } const cases[] = {
        {{}, 12, SetupOutcome::Connected, "Version 1.05"},
        {{}, 9, SetupOutcome::Connected, "Version 1"},
        {{"--device-name", "OTHER-100"}, 12, SetupOutcome::WrongDevice, ""},
        {{"--silent", "ati"}, 12, SetupOutcome::Connected, ""},  // a time-out still accepts a fixed port
        {{"--no-att1"}, 12, SetupOutcome::Att1Unanswered, "Version 1.05"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--no-telnet"};
        args.insert(args.end(), c.simArgs.begin(), c.simArgs.end());
        SimProcess device(args);
        link::Link link;
        link.setRetryCount(1);
        auto setup = SerialPlan(Program::Settings, 1);
        setup.fixedPort = device.serialPath();
        setup.versionLength = c.versionLength;
        const auto result = link::ConnectSerial(link, setup);
        EXPECT_EQ(result.outcome, c.outcome) << c.simArgs.size();
        EXPECT_EQ(result.serialVersion, c.version);
    }
}

TEST(SerialSetup, FixedPortThatDoesNotOpen) {
    link::Link link;
    link.setRetryCount(1);
    MapPorts(link, {});
    EXPECT_EQ(link::ConnectSerial(link, SerialPlan(Program::Backup, 4)).outcome, SetupOutcome::PortNotOpened);
}

// Without retries nothing is written; the probes take "no attempt" as an answer, and the identification then
// finds no device name in the (empty) reply.
TEST(SerialSetup, NoRetriesWritesNothing) {
    SimProcess device({"--no-telnet"});
    link::Link link;
    link.setRetryCount(0);
    auto setup = SerialPlan(Program::Backup, 1);
    setup.fixedPort = device.serialPath();
    const auto result = link::ConnectSerial(link, setup);
    EXPECT_EQ(result.outcome, SetupOutcome::WrongDevice);
    EXPECT_TRUE(device.receivedCommands().empty());
}

TEST(LanSetup, Outcomes) {
    struct Case {
        std::vector<std::string> simArgs;
        int retry;
        SetupOutcome outcome;
    } const cases[] = {
        {{}, 1, SetupOutcome::Connected},
        {{}, 0, SetupOutcome::LanFailed},
        {{"--device-name", "OTHER-100"}, 2, SetupOutcome::WrongDevice},
        {{"--refuse-password", "first"}, 1, SetupOutcome::LanRefused},
        {{"--refuse-password", "admin"}, 1, SetupOutcome::LanRefused},
        {{"--refuse-password", "second"}, 1, SetupOutcome::LanRefused},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--no-serial"};
        args.insert(args.end(), c.simArgs.begin(), c.simArgs.end());
        SimProcess device(args);
        link::Link link;
        link.setRetryCount(c.retry);
        link.loginSettings().deviceName = "KVX-907";
        const auto result = link::ConnectLan(link, {device.lanAddress()});
        EXPECT_EQ(result.outcome, c.outcome) << "retry " << c.retry << " args " << c.simArgs.size();
        if (c.retry == 0) {
            EXPECT_TRUE(device.receivedCommands().empty());
        }
        link.TelnetClose();
    }
}

TEST(LanSetup, EveryAttemptRefusedByTheNetwork) {
    const ReservedPort closed = ReservedPort::closed();
    link::Link link;
    link.setRetryCount(3);
    EXPECT_EQ(link::ConnectLan(link, {closed.address()}).outcome, SetupOutcome::LanFailed);
}

// The device serves one telnet session at a time: while another link (another program) is in one, a start
// names that holder at once instead of waiting for its login to time out, and the address is free again once
// that session has closed.
TEST(LanSetup, DeviceInASessionOfAnotherLinkIsNamedAsInUseUntilItCloses) {
    SimProcess device({"--no-serial"});
    link::Link first, second;
    for (link::Link* each : {&first, &second}) {
        each->setRetryCount(3);
        each->loginSettings().deviceName = "KVX-907";
    }
    ASSERT_EQ(link::ConnectLan(first, {device.lanAddress()}).outcome, SetupOutcome::Connected);
    const std::size_t received = device.receivedCommands().size();

    const link::SetupResult busy = link::ConnectLan(second, {device.lanAddress()});
    EXPECT_EQ(busy.outcome, SetupOutcome::LanFailed);
    ASSERT_EQ(busy.portFailures.size(), 1U);
    EXPECT_EQ(busy.portFailures[0].holderPid, ::getpid());
    const std::string holder = platform::ProcessName(::getpid()) + "、PID " + std::to_string(::getpid());
    EXPECT_EQ(
        link::SetupFailureText(Program::Backup, busy, "KVX-907"),
        "接続に失敗しました。\r\n" + device.lanAddress() + ": 他のプログラムが使用中です（" + holder + "）");
    EXPECT_EQ(device.receivedCommands().size(), received) << "the second link never reached the device";

    first.TelnetClose();
    EXPECT_EQ(link::ConnectLan(second, {device.lanAddress()}).outcome, SetupOutcome::Connected);
    second.TelnetClose();
}

// One device address is one lock however it is written ("a.b.c.d" is port 23), in either order of the two
// claims; another port of the same host is another device (port forwarding, simulators) and is not held.
TEST(AddressClaim, TwoSpellingsOfOneAddressAreOneLock) {
    struct Case {
        const char* first;
        const char* second;
        bool secondClaimed;
    } const cases[] = {
        {"192.0.2.7", "192.0.2.7:23", false},  {"192.0.2.7:23", "192.0.2.7", false},
        {"192.0.2.7", "192.0.2.7", false},     {"192.0.2.7", "192.0.2.7:2323", true},
        {"192.0.2.7:2323", "192.0.2.7", true}, {"192.0.2.7:2323", "192.0.2.7:23", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        link::Link first, second;
        ASSERT_TRUE(first.claimAddress(c.first));
        EXPECT_EQ(second.claimAddress(c.second), c.secondClaimed);
        if (!c.secondClaimed) {
            EXPECT_EQ(second.addressInUse().holderPid, ::getpid());
        }
    }
}

TEST(SetupMessages, EachProgramsTexts) {
    struct Case {
        SetupOutcome outcome;
        const char* settings;
        const char* backup;
    } const cases[] = {
        {SetupOutcome::Connected, "", ""},
        {SetupOutcome::PortNotOpened, "ポートがオープンできません。", "ポートがオープンできません。"},
        {SetupOutcome::NoDevice, "機器が接続されていません。", "機器が接続されていません。"},
        {SetupOutcome::WrongDevice, "NAME が接続されていません。", "NAME が接続されていません。"},
        {SetupOutcome::Att1Unanswered, "既に使用されています。", ""},
        {SetupOutcome::LanFailed, "接続に失敗しました。", "接続に失敗しました。"},
        {SetupOutcome::LanRefused, "ＬＡＮ経由による設定ができません。\r\nシリアル経由で行ってください。",
         "ＬＡＮ経由によるアップデートができません。\r\nシリアル経由で行ってください。"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(link::SetupFailureMessage(Program::Settings, c.outcome, "NAME"), c.settings);
        EXPECT_EQ(link::SetupFailureMessage(Program::Backup, c.outcome, "NAME"), c.backup);
    }
}

// The name another device gives is quoted in the cause as text (its CP932 decoded), with its control
// characters escaped, so that a cause printed on a terminal never carries the device's escape sequences.
TEST(WrongDevice, CauseQuotesTheNameTheDeviceGaveAsText) {
    const struct {
        const char* answer;
        const char* cause;
    } cases[] = {
        {"ati\r\nKVX-908\r\nOK\r\n", "the device reported \"KVX-908\", not \"KVX-907\""},
        {"ati\r\n\x8b\x40\x8a\xed\r\nOK\r\n", "the device reported \"機器\", not \"KVX-907\""},
        {"ati\r\n\x1b]0;owned\x07KVX\r\n", "the device reported \"\\x1b]0;owned\\x07KVX\", not \"KVX-907\""},
        {"ati\r\n\r\n", "the device did not name itself \"KVX-907\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(link::WrongDeviceCause(c.answer, "KVX-907"), c.cause);
    }
}

}  // namespace
}  // namespace kvx::testing
