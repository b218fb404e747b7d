// kvxctl send as a user scripts it: raw exchanges with the simulated device, replies on stdout decoded with
// control characters escaped (byte for byte with send --raw), the exit code telling how far it got.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/cli/kvxctl_process.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/sim_process.h"

namespace kvx::cli::testing {
namespace {

using Lines = std::vector<std::string>;

class KvxctlSendTest : public ::testing::Test {
  protected:
    KvxctlRun send(const Lines& connection, const Lines& sendArgs) {
        Lines args = {"--settle", "0"};
        args.insert(args.end(), connection.begin(), connection.end());
        args.push_back("send");
        args.insert(args.end(), sendArgs.begin(), sendArgs.end());
        return RunKvxctl(dir.path(), args);
    }
    // The command lines the device received after the connection steps.
    Lines commandsAfter(const kvx::testing::SimProcess& sim, const std::string& marker) const {
        const Lines all = sim.receivedCommands();
        auto at = std::find(all.begin(), all.end(), marker);
        return at == all.end() ? Lines{} : Lines(at + 1, all.end());
    }
    platform::testing::TempDir dir;
};

TEST_F(KvxctlSendTest, RepliesInOrderOverEitherTransport) {
    kvx::testing::SimProcess sim;
    struct Case {
        Lines connection;
        std::string marker;  // the last connection step the device sees
        std::string prompt;
    } const cases[] = {
        {{"--serial", sim.serialPath()}, "\\r", "\r\n# "},
        {{"--lan", sim.lanAddress()}, "k4r8v2q6z1x7c3n9b5m0j6h2g8f4d1tw\\r", "\r\n#"},
    };
    for (const auto& c : cases) {
        const KvxctlRun run = send(c.connection, {"show action_mode", "router name office", "show router"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const auto first = run.out.find("show action_mode\r\naction_mode: ");
        const auto second = run.out.find("router name office\r\n" + c.prompt);
        const auto third = run.out.find("show router\r\nname: office\r\n");
        EXPECT_NE(first, std::string::npos) << run.out;
        EXPECT_NE(third, std::string::npos) << run.out;
        EXPECT_TRUE(first < second && second < third);
        // The device's last reply ends in its prompt; the output still ends with a line end.
        EXPECT_TRUE(run.out.ends_with(c.prompt + "\n")) << run.out;
    }
}

TEST_F(KvxctlSendTest, EachRunLogsOutSoTheNextRunFindsTheConsole) {
    kvx::testing::SimProcess sim({"--no-telnet"});
    for (int run = 0; run < 2; ++run) {
        const KvxctlRun result = send({"--serial", sim.serialPath()}, {"show version"});
        EXPECT_EQ(result.exitCode, 0) << "run " << run << ": " << result.err;
    }
    const Lines sent = sim.receivedCommands();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "exit\\r"), 2);
}

TEST_F(KvxctlSendTest, StopsAtTheFirstFailedExchange) {
    kvx::testing::SimProcess sim({"--no-telnet"});
    const KvxctlRun run = send({"--serial", sim.serialPath()}, {"show version", "no such command", "show router"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("no such command\r\nERROR!"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("no such command"), std::string::npos);
    const Lines sent = sim.receivedCommands();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "show router\\r"), 0) << "nothing after the failure";
}

// Output into a pipe whose reader has gone (kvxctl ... | head -1): the run is not killed half way, it sends
// no further command and logs out, so that the serial console is back in its AT mode for the next run.
TEST_F(KvxctlSendTest, AClosedOutputStopsTheRunWhichStillLogsOut) {
    kvx::testing::SimProcess sim({"--no-telnet"});
    struct Case {
        const char* name;
        Lines args;
        int exitCode;
        std::string err;  // "" when nothing is left unsent
        Lines lastSent;
    } const cases[] = {
        {"send",
         {"send", "show version", "bband password Secret1", "show router"},
         1,
         "kvxctl: the output was closed: \"bband password ********\" and the commands after it were not "
         "sent\n",
         {"show version\\r", "exit\\r"}},
        {"config show", {"config", "show", "router"}, 0, "", {"timeout enable\\r", "exit\\r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines args = {"--settle", "0", "--serial", sim.serialPath()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const std::size_t before = sim.receivedCommands().size();
        const KvxctlRun closed = RunKvxctlOutputClosed(dir.path(), args);
        EXPECT_EQ(closed.exitCode, c.exitCode) << closed.err;
        if (!c.err.empty()) {
            EXPECT_NE(closed.err.find(c.err), std::string::npos) << closed.err;
        }
        EXPECT_EQ(closed.err.find("Secret1"), std::string::npos) << closed.err;
        const Lines all = sim.receivedCommands();
        const Lines sent(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        ASSERT_GE(sent.size(), 2u);
        EXPECT_EQ(Lines(sent.end() - 2, sent.end()), c.lastSent);
        const KvxctlRun next = send({"--serial", sim.serialPath()}, {"show version"});
        EXPECT_EQ(next.exitCode, 0) << next.err;
    }
}

TEST_F(KvxctlSendTest, RawOpensThePortOnly) {
    kvx::testing::SimProcess sim;
    const KvxctlRun run = send({"--serial", sim.serialPath(), "--raw"}, {"--expect", "0", "ati"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "ati\r\nKVX-907\r\n\r\nOK\r\n");
    EXPECT_EQ(sim.receivedCommands(), Lines{"ati\\r"}) << "no probes and no ATT1";

    // Without --serial the remembered COM number names the port.
    dir.write("saveinfo.dat",
              "[PORTSEL]\r\nPORT=0\r\nCOM=4\r\n[COMPORTS]\r\nCOM4=" + sim.serialPath() + "\r\n");
    const KvxctlRun remembered = send({"--raw"}, {"--expect", "0", "ati"});
    EXPECT_EQ(remembered.exitCode, 0) << remembered.err;
    EXPECT_EQ(remembered.out, run.out);

    // Where there is no one port to open as it is, --raw is refused before anything is opened.
    struct Case {
        Lines connection;
        std::string message;
    } const refused[] = {
        {{"--lan", sim.lanAddress(), "--raw"},
         "--raw opens a serial port only, and this connection is telnet"},
        {{"--serial", "auto", "--raw"}, "--raw needs a fixed port, not the automatic scan"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.message);
        const KvxctlRun bad = send(c.connection, {"show version"});
        EXPECT_EQ(bad.exitCode, 2);
        EXPECT_NE(bad.err.find(c.message), std::string::npos) << bad.err;
    }
    EXPECT_EQ(sim.receivedCommands(), (Lines{"ati\\r", "ati\\r"})) << "nothing sent for a refused --raw";
}

TEST_F(KvxctlSendTest, JapaneseTextTravelsAsCp932) {
    kvx::testing::SimProcess sim({"--no-serial"});
    const KvxctlRun run = send({"--lan", sim.lanAddress()}, {"router name 事務所", "show router"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("name: 事務所\r\n"), std::string::npos) << run.out;
    const KvxctlRun raw = send({"--lan", sim.lanAddress()}, {"--raw", "show router"});
    EXPECT_NE(raw.out.find("name: \x8E\x96\x96\xB1\x8F\x8A\r\n"), std::string::npos) << raw.out;
    const Lines sent = sim.receivedCommands();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "router name \\x8e\\x96\\x96\\xb1\\x8f\\x8a\\r"), sent.end());
}

// Refused before connecting; a password such a text would set is masked in the message and the --json reason
// alike, whatever the case and blanks of its command.
TEST_F(KvxctlSendTest, TextsThatCannotBeOneCommandAreRefusedBeforeConnecting) {
    kvx::testing::SimProcess sim({"--no-serial"});
    struct Case {
        std::string text;
        std::string message;
        std::string secret;  // "" when the text sets none
    } const cases[] = {
        {"router name a\rrouter name b", "carriage return", ""},
        {"router name a\nexit", "carriage return", ""},
        {"router name \xF0\x9F\x98\x80", "character set", ""},
        {"bband password Cr-Sec10\r", "carriage return", "Cr-Sec10"},
        {"BBAND  Password in\rside-Sec", "carriage return", "side-Sec"},
        {"  mail password 2 Emoji-Sec\xF0\x9F\x98\x80", "character set", "Emoji-Sec"},
    };
    for (const auto& c : cases) {
        for (const bool json : {false, true}) {
            SCOPED_TRACE(c.message + (json ? " --json" : ""));
            const KvxctlRun run =
                send(json ? Lines{"--json", "--lan", sim.lanAddress()} : Lines{"--lan", sim.lanAddress()}, {c.text});
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_NE((json ? run.out : run.err).find(c.message), std::string::npos) << run.out << run.err;
            if (!c.secret.empty()) {
                EXPECT_EQ(run.err.find(c.secret), std::string::npos) << run.err;
                EXPECT_EQ(run.out.find(c.secret), std::string::npos) << run.out;
                EXPECT_NE((run.err + run.out).find("********"), std::string::npos) << run.out << run.err;
            }
        }
    }
    EXPECT_TRUE(sim.receivedCommands().empty()) << "no connection was made";
}

TEST_F(KvxctlSendTest, ConnectionFailuresExitTwoWithTheMessage) {
    kvx::testing::SimProcess sim;
    kvx::testing::SimProcess other({"--device-name", "OTHER-100"});
    struct Case {
        Lines connection;
        std::string message;
    } const cases[] = {
        {{"--serial", (dir.path() / "no-such-port").string()}, "ポートがオープンできません。"},
        {{"--serial", other.serialPath()}, "KVX-907 が接続されていません。"},
        {{"--lan", other.lanAddress()}, "KVX-907 が接続されていません。"},
        {{"--lan", sim.lanAddress(), "--retry", "0"}, "接続に失敗しました。"},
        {{"--lan", sim.lanAddress(), "--kiki", "KVX-999"}, "KVX-999 が接続されていません。"},
        // An address that can never connect is a usage error that says so.
        {{"--lan", "not-an-address"}, "not a device address: \"not-an-address\""},
    };
    for (const auto& c : cases) {
        const KvxctlRun run = send(c.connection, {"show version"});
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(KvxctlSendTest, ExpectCodeAndSingleAttempt) {
    kvx::testing::SimProcess sim({"--no-serial", "--no-prompt", "savedata"});
    // A code that names no reply would make every command wait out its time-out, the device's answer unread.
    for (const char* code : {"six", "99", "3", "0x1FF05", "0x1205", "-5"}) {
        SCOPED_TRACE(code);
        const KvxctlRun bad = send({"--lan", sim.lanAddress()}, {"--expect", code, "savedata"});
        EXPECT_EQ(bad.exitCode, 2);
        EXPECT_NE(bad.err.find("--expect takes 0, 5 or 6"), std::string::npos) << bad.err;
    }
    EXPECT_TRUE(sim.receivedCommands().empty()) << "no connection is made for a refused code";
    // "savedata" answers "Write OK" without a prompt: ExpectCode 6 is satisfied, 5 is not.
    const KvxctlRun writeOk = send({"--lan", sim.lanAddress()}, {"--expect", "0xFF06", "savedata"});
    EXPECT_EQ(writeOk.exitCode, 0) << writeOk.err;
    const KvxctlRun prompt = send({"--lan", sim.lanAddress(), "--retry", "2"}, {"--expect", "0xFF05", "--timeout", "300", "savedata"});
    EXPECT_EQ(prompt.exitCode, 1);
    const Lines sent = sim.receivedCommands();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "savedata\\r"), 2) << "one attempt each with the single-attempt mark";
}

TEST_F(KvxctlSendTest, ConfigurationFileSuppliesTheConnection) {
    kvx::testing::SimProcess sim({"--no-telnet"});
    dir.write("saveinfo.dat", "[MODE]\r\nRETRY=1\r\n[VERUP]\r\nKIKI=KVX-907\r\nNUM_LEN=12\r\n[PORTSEL]\r\nPORT=0\r\nCOM=4\r\n"
                              "[COMPORTS]\r\nCOM4=" + sim.serialPath() + "\r\n");
    const KvxctlRun run = send({}, {"show version"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Farmware Version 1.05"), std::string::npos);
}

TEST_F(KvxctlSendTest, ReplyIsWrittenByteForByteNulIncluded) {
    // An item holding a NUL: the getdata reply carries it, and so must stdout.
    const auto layout = dir.write("layout.dat", "[SAVE]\r\nNUM=1\r\n1=1\r\n");
    dir.write("device.state", "kvx-sim state 1\nitem\t1\t1\ta\\x00b\n");
    kvx::testing::SimProcess sim({"--layout", layout.string(), "--state", (dir.path() / "device.state").string()});

    const KvxctlRun run = send({"--serial", sim.serialPath()}, {"--raw", "getdata 1"});
    const KvxctlRun shown = send({"--serial", sim.serialPath()}, {"getdata 1"});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(std::string("getdata 1\r\n a\0b\r\n", 16)), std::string::npos)
        << ::testing::PrintToString(run.out);
    // Without --raw the NUL is shown, not written.
    EXPECT_NE(shown.out.find("getdata 1\r\n a\\x00b\r\n"), std::string::npos) << shown.out;
}

}  // namespace
}  // namespace kvx::cli::testing
