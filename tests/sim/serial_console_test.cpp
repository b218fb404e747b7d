// The serial console: AT mode with the connection probes, the switch into the command interface and back,
// and the firmware loader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sim/peer.h"
#include "tests/support/sim_process.h"

namespace kvx::sim::test {
namespace {

using kvx::testing::SimProcess;

TEST(SerialConsole, AnswersTheConnectionProbesAndEntersTheCommandInterface) {
    SimProcess sim({"--no-telnet"});
    Peer serial = Peer::openSerial(sim.serialPath());

    EXPECT_EQ(serial.exchange("A", kOk), kOk);
    serial.send("\x11");  // ignored: the next "A" gets the only answer
    EXPECT_EQ(serial.exchange("A", kOk), kOk);
    EXPECT_EQ(serial.exchange("DZ$C45=943\r\n", kOk), "DZ$C45=943\r\n\r\nOK\r\n");
    EXPECT_EQ(serial.exchange("ati\r", kOk), "ati\r\nKVX-907\r\n\r\nOK\r\n");
    const std::string version = serial.exchange("at%i2\r", kOk);
    const auto at = version.find("Version ");
    ASSERT_NE(at, std::string::npos) << version;
    EXPECT_EQ(version.substr(at, 12), "Version 1.05");  // what a NUM_LEN of 12 keeps
    EXPECT_EQ(serial.exchange("ATT1\r", kSerialPrompt), "ATT1\r\n\r\n# ");
    EXPECT_EQ(serial.exchange("\r", kSerialPrompt), "\r\n# ");
    EXPECT_EQ(serial.takeAvailable(), "");

    ASSERT_TRUE(sim.waitForCommands(8, kReplyTimeout));
    EXPECT_EQ(sim.receivedCommands(), (std::vector<std::string>{"A", "\\x11", "A", "DZ$C45=943\\r\\n",
                                                                "ati\\r", "at%i2\\r", "ATT1\\r", "\\r"}));
}

TEST(SerialConsole, IdentifiesWithTheConfiguredNameAndFirmware) {
    SimProcess sim({"--no-telnet", "--device-name", "KVX-907B", "--firmware", "2.31"});
    Peer serial = Peer::openSerial(sim.serialPath());
    EXPECT_EQ(serial.exchange("ATI\r", kOk), "ATI\r\nKVX-907B\r\n\r\nOK\r\n");  // AT commands ignore case
    EXPECT_EQ(serial.exchange("AT%I2\r", kOk), "AT%I2\r\n\r\nVersion 2.31 2026/10/01\r\n\r\nOK\r\n");
}

TEST(SerialConsole, RefusesUnknownLinesAndLeavesTheCommandInterfaceWithExit) {
    SimProcess sim({"--no-telnet"});
    Peer serial = Peer::openSerial(sim.serialPath());
    EXPECT_EQ(serial.exchange("hello\r", "ERROR!\r\n"), "hello\r\nERROR!\r\n");

    serial.exchange("ATT1\r", kSerialPrompt);
    EXPECT_EQ(serial.exchange("show nothing\r", kSerialPrompt), "show nothing\r\nERROR!\r\n# ");
    EXPECT_EQ(serial.exchange("timeout disable\r", kSerialPrompt), "timeout disable\r\n\r\n# ");
    EXPECT_EQ(serial.exchange("exit\r", kOk), "exit\r\n\r\nOK\r\n");
    EXPECT_EQ(serial.exchange("ati\r", kOk), "ati\r\nKVX-907\r\n\r\nOK\r\n");
}

TEST(SerialConsole, SavedataRestartReturnsToAtModeWithoutAPrompt) {
    SimProcess sim({"--no-telnet"});
    Peer serial = openCommandConsole(sim);
    EXPECT_EQ(serial.exchange("savedata restart\r", "Write OK"), "savedata restart\r\n\r\nWrite OK");
    // Nothing follows "Write OK": the next bytes are already the echo of the AT command.
    EXPECT_EQ(serial.exchange("ati\r", kOk), "ati\r\nKVX-907\r\n\r\nOK\r\n");
}

TEST(SerialConsole, IgnoresAtt1WhenToldTo) {
    SimProcess sim({"--no-telnet", "--no-att1"});
    Peer serial = Peer::openSerial(sim.serialPath());
    serial.send("ATT1\r");
    EXPECT_EQ(serial.exchange("ati\r", kOk), "ati\r\nKVX-907\r\n\r\nOK\r\n");
}

TEST(SerialConsole, FirmwareLoaderAnswersOnlyItsOwnProbes) {
    SimProcess sim({"--no-telnet", "--loader"});
    Peer serial = Peer::openSerial(sim.serialPath());
    EXPECT_EQ(serial.exchange("A", "F1>"), "F1>");
    serial.send("\x11");
    serial.send("A");
    serial.send("ati\r");
    serial.send("at%i2\r");
    EXPECT_EQ(serial.exchange("FROM\r\n", "F-ROM>"),
              "F1>F-ROM>");                         // the second "A"; the AT lines are ignored
    EXPECT_EQ(serial.exchange("A", "F1>"), "F1>");  // still in the loader
}

}  // namespace
}  // namespace kvx::sim::test
