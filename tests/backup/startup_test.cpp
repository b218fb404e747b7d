// RunBackupStartup and CloseBackupLink against the simulated device: the log lines, the version gates, the
// failure messages and the close procedure.
#include "tests/backup/sim_device_fixture.h"

namespace kvx::backup::testing {
namespace {

using Texts = std::vector<std::string>;

// Expected in both firmware-gate failure cases.
constexpr const char* kFirmwareTooOld = "現在のバージョンでは登録情報の退避・復元ができません。";
// Expected when the telnet server's version is below the configured minimum.
constexpr const char* kLanVersionTooOld =
    "現在のバージョンではＬＡＮ経由による退避・復元ができません。\r\nシリアル経由で行ってください。";

// NAME1 differs from KIKI, so that the messages show which one they name.
SaveInfo NamedSpec() {
    SaveInfo saveInfo;
    // Only name1 is set, so the messages below show "KVX-907S".
    saveInfo.name1 = "KVX-907S";
    return saveInfo;
}

class StartupTest : public ::testing::Test, protected SimDeviceFixture {};

// Over serial the start-up logs only its two own lines, reads the version and sends ATT1 exactly
// once.
TEST_F(StartupTest, SerialLogsComOpenAndReadsTheVersion) {
    startDevice(Via::Serial, NamedSpec(), SampleItems({4, 0, 3}));

    const StartupOutcome outcome = connect();

    EXPECT_TRUE(outcome.connected);
    EXPECT_EQ(outcome.icon, MessageIcon::None);
    EXPECT_EQ(outcome.versionText, "Version 1.05");
    EXPECT_EQ(logTexts(), (Texts{"Version Up Proguram\r\n", "Com Open\r\n"}));
    // Every start-up log line is reported at position -1, not at a progress position.
    for (const auto& [position, text] : reports()) EXPECT_EQ(position, -1) << text;
    EXPECT_EQ(commandsStartingWith({"ATT1"}), (Texts{"ATT1\\r"}));
}

TEST_F(StartupTest, LanLogsTheLoginAndTelnetOpenAndReadsTheVersion) {
    startDevice(Via::Lan, NamedSpec(), SampleItems({4, 0, 3}));

    const StartupOutcome outcome = connect();

    EXPECT_TRUE(outcome.connected);
    EXPECT_EQ(outcome.versionText, "Version 1.05");
    const Texts log = logTexts();
    // ASSERT, so that log[1] and log.back() below are in range.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log.front(), "Version Up Proguram\r\n");
    EXPECT_EQ(log[1], "connect ok\r\n");
    EXPECT_EQ(log.back(), "telnet open\r\n");
    // The login's own lines come between, in their order.
    const auto at = [&log](const std::string& line) {
        // Gives the line's index, or log.size() when it is absent, which makes the comparisons
        // below fail.
        return std::find(log.begin(), log.end(), line) - log.begin();
    };
    EXPECT_LT(at("Local Password Check OK\r\n"), at("administrator Password Check OK\r\n"));
    // The administrator check comes before the final "telnet open".
    EXPECT_LT(at("administrator Password Check OK\r\n"), static_cast<long>(log.size()) - 1);
    // Over telnet no ATT1 is sent.
    EXPECT_TRUE(commandsStartingWith({"ATT1"}).empty());
}

TEST_F(StartupTest, ScanLogsComOpenOnlyWhenItAcceptedAPort) {
    // Both runs share one fixture: the second startDevice replaces the first device.
    for (const bool expectedDevice : {true, false}) {
        SCOPED_TRACE(expectedDevice ? "device on COM3" : "another device on COM3");
        startDevice(
            Via::Serial, NamedSpec(), SampleItems({4, 0, 3}),
            expectedDevice ? std::vector<std::string>{} : std::vector<std::string>{"--device-name", "XYZ"});
        const std::string tty = device->sim().serialPath();
        const std::string absent = (dir.path() / "absent").string();
        // COM3 leads to the simulator's tty, and every other name leads to a path that does not
        // exist.
        link.setPortResolver([tty, absent](std::string_view name) { return name == "COM3" ? tty : absent; });
        PortChoice port = portChoice();
        // With no fixed port and the auto-scan number, the start-up tries names through the
        // resolver.
        port.fixedPort.clear();
        port.comNumber = link::kAutoScanComNumber;
        // Drops the first run's reports before this run's start-up.
        clearReports();

        const StartupOutcome outcome = RunBackupStartup(link, config, port, progress);

        EXPECT_EQ(outcome.connected, expectedDevice);
        // The names that reach no device are said once, below the message.
        EXPECT_EQ(outcome.message, expectedDevice ? ""
                                                  : "KVX-907S が接続されていません。\r\n" + absent +
                                                        ": デバイスがありません（アダプタが外れているか、名前が違います）");
        // "Com Open" appears only when the scan accepted a port.
        const Texts expectedLog = expectedDevice ? Texts{"Version Up Proguram\r\n", "Com Open\r\n"}
                                                 : Texts{"Version Up Proguram\r\n"};
        EXPECT_EQ(logTexts(), expectedLog);
        // Closes the port so that the next run opens it afresh.
        link.SerialClose();
    }
}

struct GateCase {
    const char* name;
    Via via;
    std::vector<std::string> simArgs;
    // The configured minimums written to saveinfo.dat; simArgs set the device's own versions.
    std::string frmVer, telVer;
    bool connected;
    std::string message;
    MessageIcon icon;
};

class VersionGateTest : public ::testing::TestWithParam<GateCase>, protected SimDeviceFixture {};

TEST_P(VersionGateTest, ComparesTheDevicesVersionsWithTheConfiguredMinimum) {
    const GateCase& gate = GetParam();
    SaveInfo saveInfo = NamedSpec();
    // The minimums go into the configuration before startDevice writes it for the device.
    saveInfo.frmVer = gate.frmVer;
    saveInfo.telVer = gate.telVer;
    startDevice(gate.via, saveInfo, SampleItems({4, 0, 3}), gate.simArgs);

    const StartupOutcome outcome = connect();

    EXPECT_EQ(outcome.connected, gate.connected);
    EXPECT_EQ(outcome.message, gate.message);
    EXPECT_EQ(outcome.icon, gate.icon);
}

// An equal version passes and a lower one fails; for example, LanFirmwareBelow pairs device
// firmware 1.00 with a minimum of 1.01. Firmware failures show an exclamation icon, telnet-server
// failures a stop icon.
INSTANTIATE_TEST_SUITE_P(Gates, VersionGateTest,
                         ::testing::Values(GateCase{"SerialFirmwareBelow",
                                                    Via::Serial,
                                                    {"--firmware", "0.90"},
                                                    "1.00",
                                                    "1.00",
                                                    false,
                                                    kFirmwareTooOld,
                                                    MessageIcon::Exclamation},
                                           GateCase{"SerialFirmwareEqual",
                                                    Via::Serial,
                                                    {"--firmware", "1.00"},
                                                    "1.00",
                                                    "1.00",
                                                    true,
                                                    "",
                                                    MessageIcon::None},
                                           GateCase{"LanFirmwareBelow",
                                                    Via::Lan,
                                                    {"--firmware", "1.00"},
                                                    "1.01",
                                                    "1.00",
                                                    false,
                                                    kFirmwareTooOld,
                                                    MessageIcon::Exclamation},
                                           GateCase{"LanTelnetServerBelow",
                                                    Via::Lan,
                                                    {"--telnet-version", "0.50"},
                                                    "1.00",
                                                    "1.00",
                                                    false,
                                                    kLanVersionTooOld,
                                                    MessageIcon::Stop},
                                           GateCase{"LanTelnetServerEqual",
                                                    Via::Lan,
                                                    {"--telnet-version", "2.00"},
                                                    "1.00",
                                                    "2.00",
                                                    true,
                                                    "",
                                                    MessageIcon::None}),
                         CaseName<GateCase>);

struct FailureCase {
    const char* name;
    Via via;
    std::vector<std::string> simArgs;
    // Written to the configuration's retry setting.
    int retry;
    // When true, the fixed port is replaced by a path that does not exist.
    bool missingPort;
    std::string message;  // empty: the start-up ends silently
    // Compared after filtering to the three lines that the test keeps.
    Texts log;            // the backup utility's own lines (the telnet lines left out)
};

class StartupFailureTest : public ::testing::TestWithParam<FailureCase>, protected SimDeviceFixture {};

TEST_P(StartupFailureTest, ShowsTheBackupUtilitysMessage) {
    const FailureCase& failure = GetParam();
    SaveInfo saveInfo = NamedSpec();
    // The retry count comes from the case before the device writes the configuration.
    saveInfo.retry = failure.retry;
    startDevice(failure.via, saveInfo, SampleItems({4, 0, 3}), failure.simArgs);
    PortChoice port = portChoice();
    // A path in the temporary directory, so that no device is ever found there.
    if (failure.missingPort) port.fixedPort = (dir.path() / "no-such-tty").string();

    const StartupOutcome outcome = RunBackupStartup(link, config, port, progress);

    EXPECT_FALSE(outcome.connected);
    std::string expected = failure.message;
    // Below the message: the device and why it did not open.
    if (failure.missingPort)
        expected += "\r\n" + port.fixedPort + ": デバイスがありません（アダプタが外れているか、名前が違います）";
    EXPECT_EQ(outcome.message, expected);
    // A message goes with a stop icon; a silent failure has no icon.
    EXPECT_EQ(outcome.icon, failure.message.empty() ? MessageIcon::None : MessageIcon::Stop);
    Texts own;
    // Telnet login lines are left out, so serial and LAN cases compare the same kind of lines.
    for (const auto& text : logTexts())
        if (text == "Version Up Proguram\r\n" || text == "Com Open\r\n" || text == "telnet open\r\n")
            own.push_back(text);
    EXPECT_EQ(own, failure.log);
}

const Texts kComOpened{"Version Up Proguram\r\n", "Com Open\r\n"};
const Texts kNotOpened{"Version Up Proguram\r\n"};

// "Com Open" is logged whenever the serial port opened, even when ATT1 went unanswered and no
// message followed; a LAN failure before login never logs "telnet open".
INSTANTIATE_TEST_SUITE_P(
    Failures, StartupFailureTest,
    ::testing::Values(
        FailureCase{
            "SerialPortMissing", Via::Serial, {}, 1, true, "ポートがオープンできません。", kNotOpened},
        FailureCase{"SerialOtherDevice",
                    Via::Serial,
                    {"--device-name", "XYZ-100"},
                    1,
                    false,
                    "KVX-907S が接続されていません。",
                    kComOpened},
        FailureCase{"SerialAtt1Unanswered", Via::Serial, {"--no-att1"}, 1, false, "", kComOpened},
        FailureCase{"LanOtherDevice",
                    Via::Lan,
                    {"--device-name", "XYZ-100"},
                    1,
                    false,
                    "KVX-907S が接続されていません。",
                    kNotOpened},
        FailureCase{"LanPasswordRefused",
                    Via::Lan,
                    {"--refuse-password", "first"},
                    1,
                    false,
                    "ＬＡＮ経由によるアップデートができません。\r\nシリアル経由で行ってください。",
                    kNotOpened},
        // RETRY 0 sends nothing; the line below the message says why.
        FailureCase{"LanRetryZero",
                    Via::Lan,
                    {},
                    0,
                    false,
                    "接続に失敗しました。\r\nsaveinfo.dat: RETRY is 0, so no attempt is made; set RETRY=1 or more",
                    kNotOpened}),
    CaseName<FailureCase>);

struct CloseCase {
    const char* name;
    Via via;
    std::vector<std::string> simArgs;
    // Passed to CloseBackupLink as the outcome of a transfer.
    bool restarted;
    // What CloseBackupLink is expected to return.
    bool answered;
    // The exit commands that the device must have received, C-escaped.
    Texts exitCommands;
};

class CloseTest : public ::testing::TestWithParam<CloseCase>, protected SimDeviceFixture {};

TEST_P(CloseTest, SendsExitUnlessTheDeviceRestarts) {
    const CloseCase& close = GetParam();
    startConnected(close.via, SaveInfo{}, SampleItems({4, 0, 3}), close.simArgs);

    // After a restart no exit is sent, yet the close still counts as answered.
    EXPECT_EQ(CloseBackupLink(link, close.restarted), close.answered);

    // Read once the simulator has ended, so that a late "exit" would be in its log.
    device->sim().stop();
    EXPECT_EQ(commandsStartingWith({"exit"}), close.exitCommands);
    // On either transport the serial side of the link ends up closed.
    EXPECT_FALSE(link.serialOpen());
}

// Per transport: exit answered, exit refused (returns false but is still sent), and a restarted
// device (no exit).
INSTANTIATE_TEST_SUITE_P(
    Closes, CloseTest,
    ::testing::Values(CloseCase{"SerialExitAnswered", Via::Serial, {}, false, true, {"exit\\r"}},
                      CloseCase{
                          "SerialExitRefused", Via::Serial, {"--error", "exit"}, false, false, {"exit\\r"}},
                      CloseCase{"SerialRestarted", Via::Serial, {}, true, true, {}},
                      CloseCase{"LanExitAnswered", Via::Lan, {}, false, true, {"exit\\r"}},
                      CloseCase{"LanExitRefused", Via::Lan, {"--error", "exit"}, false, false, {"exit\\r"}},
                      CloseCase{"LanRestarted", Via::Lan, {}, true, true, {}}),
    CaseName<CloseCase>);

}  // namespace
}  // namespace kvx::backup::testing
