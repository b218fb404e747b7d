// The command interface: show sections with the keys the programs read, set commands and their value checks,
// and the working/committed configuration across savedata, savedata cancel, savedata restart and reconnects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/sim/peer.h"
#include "tests/support/sim_process.h"

namespace kvx::sim::test {
namespace {

using kvx::testing::SimProcess;
using ::testing::HasSubstr;

// Every one of these sections must show without an error. The refusal test snapshots all of them.
const std::vector<std::string> kSections = {"router",     "action_mode", "version", "ether", "wireless",
                                            "dhcps lan0", "dhcps lan1",  "dns",     "syslog"};

// The reply is the echoed command, the section's lines and a blank line, ending with the admin
// prompt "#".
std::string show(Peer& telnet, const std::string& section) {
    return telnet.exchange("show " + section + "\r", kAdminPrompt);
}

TEST(CommandInterface, ShowSectionsPrintTheKeysTheProgramsRead) {
    // The firmware and MAC are fixed so the version section can be compared exactly. The other
    // interfaces' MACs follow from the given one as the last byte plus one, two and three (01
    // gives 02, 03, 04).
    SimProcess sim({"--no-serial", "--firmware", "2.31", "--mac", "00:80:6d:90:70:01"});
    Peer telnet = loginAsAdministrator(sim);
    EXPECT_EQ(show(telnet, "router"),
              "show router\r\n"
              "name: kvx907\r\n"
              "address\r\n"
              "  lan0: 192.168.0.1/24\r\n"
              "  lan1: 0.0.0.0/24\r\n"
              "default_route\r\n"
              "  gateway: 0.0.0.0\r\n"
              "ip_filter: 0\r\n"
              "action: 1\r\n"
              "nat: 1\r\n"
              "ip_masq\r\n"
              "  active: 1\r\n"
              "  address: 0.0.0.0\r\n"
              "switch: 0\r\n"
              "beep: 1\r\n"
              "admin_password: \r\n"
              "\r\n#");
    EXPECT_EQ(show(telnet, "action_mode"), "show action_mode\r\naction_mode: 2\r\n\r\n#");
    EXPECT_EQ(show(telnet, "version"),
              "show version\r\n"
              "Farmware Version 2.31\r\n"
              "HTTP Server Version 1.00\r\n"
              "Eth0 Mac Address 00:80:6d:90:70:01\r\n"
              "WL0 Mac Address 00:80:6d:90:70:02\r\n"
              "Wireless Card Version 2.11\r\n"
              "Usb0 Mac Address 00:80:6d:90:70:03\r\n"
              "Usb1 Mac Address 00:80:6d:90:70:04\r\n"
              "\r\n#");
    // Every listed section shows without the error text.
    for (const auto& section : kSections) {
        EXPECT_THAT(show(telnet, section), ::testing::Not(HasSubstr(std::string(kTelnetError)))) << section;
    }
    // An unknown section, and a bare show, reply with the echo, the error line and the prompt.
    EXPECT_EQ(show(telnet, "nothing"), "show nothing\r\n" + std::string(kTelnetError) + "\r\n#");
    EXPECT_EQ(telnet.exchange("show\r", kAdminPrompt), "show\r\n" + std::string(kTelnetError) + "\r\n#");
}

TEST(CommandInterface, SetCommandsWriteTheirFieldInStoredForm) {
    // Each case is a set command, the section to show afterwards, and the line that section must
    // then hold in stored form. For example, "router action bridge" is stored as "action: 0",
    // "wireless chanel 014" as 14, and an empty DNS address as 0.0.0.0.
    const struct {
        const char* command;
        const char* section;
        const char* line;
    } cases[] = {
        {"router name office 2F", "router", "name: office 2F"},
        {"router name ", "router", "name: "},
        {"router name \x93\x8c\x8b\x9e", "router", "name: \x93\x8c\x8b\x9e"},
        {"router address lan0 10.0.0.1/8", "router", "  lan0: 10.0.0.1/8"},
        {"router address lan1 /24", "router", "  lan1: 0.0.0.0/24"},
        {"router default_route gateway 192.168.0.254", "router", "  gateway: 192.168.0.254"},
        {"router ip_filter enable", "router", "ip_filter: 1"},
        {"router action bridge", "router", "action: 0"},
        {"router nat disable", "router", "nat: 0"},
        {"router ip_masq active disable", "router", "  active: 0"},
        {"router ip_masq address 203.0.113.9", "router", "  address: 203.0.113.9"},
        {"router switch connect", "router", "switch: 1"},
        {"router beep disable", "router", "beep: 0"},
        {"administrator password abc", "router", "admin_password: abc"},
        {"action_mode select access", "action_mode", "action_mode: 3"},
        {"ether mode 10_full", "ether", "mode: 4"},
        {"wireless chanel 014", "wireless", "chanel: 14"},
        {"wireless flagm 256", "wireless", "flagm: 256"},
        {"wireless security key 3 0x0123456789", "wireless", "  key3: 0x0123456789"},
        {"dhcps lease_time lan1 999999", "dhcps lan1", "lease_time: 999999"},
        {"dhcps range_address 1 lan0 192.168.0.99", "dhcps lan0", "  end: 192.168.0.99"},
        {"dns dns_address 1 ", "dns", "  sec_address: 0.0.0.0"},
        {"syslog facility 23", "syslog", "facility: 23"},
    };
    SimProcess sim({"--no-serial"});
    Peer telnet = loginAsAdministrator(sim);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // An accepted set replies with only its echo, a blank line and the prompt.
        EXPECT_EQ(telnet.exchange(std::string(c.command) + "\r", kAdminPrompt),
                  std::string(c.command) + "\r\n\r\n#");
        // The line is bounded by \r\n on both sides, so it must match a whole line, not just a
        // prefix or suffix of one.
        EXPECT_THAT(show(telnet, c.section), HasSubstr("\r\n" + std::string(c.line) + "\r\n"));
    }
}

TEST(CommandInterface, RefusesMalformedSetCommandsWithoutChangingAnything) {
    // Each command is malformed in its keyword, its value's form or its range, including a wrong
    // letter case in the command word.
    const char* const refused[] = {
        "router name",                         // no value at all
        "router name \x01",                    // control byte
        "router address lan0 10.0.0.1",        // no prefix
        "router address lan0 10.0.0.256/8",    // octet out of range
        "router address lan0 10.0.0.1/33",     // prefix out of range
        "router address lan2 10.0.0.1/8",      // no such interface
        "router default_route gateway 1.2.3",  // three octets
        "router default_route gateway 1.2.3.4.5",
        "router nat on",
        "router action nat",
        "action_mode select router",
        "wireless chanel 15",
        "wireless flagm 255",
        "wireless rts -1",
        "wireless security number 4",
        "dhcps lease_time lan0 0",
        "syslog facility 24",
        "routername x",
        "Router name x",
        "administrator password 123456789",  // longer than 8
    };
    SimProcess sim({"--no-serial"});
    Peer telnet = loginAsAdministrator(sim);
    std::map<std::string, std::string> before;
    // Every section is snapshotted before the refused commands, so the check below proves none of
    // them changed anything.
    for (const auto& section : kSections) before[section] = show(telnet, section);
    for (const char* command : refused) {
        SCOPED_TRACE(command);
        // A refused set replies with the echo, the error line and the prompt.
        EXPECT_EQ(telnet.exchange(std::string(command) + "\r", kAdminPrompt),
                  std::string(command) + "\r\n" + std::string(kTelnetError) + "\r\n#");
    }
    for (const auto& section : kSections) EXPECT_EQ(show(telnet, section), before[section]) << section;
}

TEST(CommandInterface, SavedataCommitsAndCancelRevertsAcrossReconnects) {
    SimProcess sim;
    {
        // Each block is its own telnet session and ends when the block is left.
        Peer telnet = loginAsAdministrator(sim);
        telnet.exchange("router name first\r", kAdminPrompt);
        telnet.exchange("putdata 1 1 changed\r", kAdminPrompt);
    }
    {
        Peer telnet = loginAsAdministrator(sim);
        EXPECT_EQ(routerName(telnet), "first");  // a logout keeps the working configuration
        EXPECT_THAT(telnet.exchange("getdata 1\r", kAdminPrompt), HasSubstr("getdata 1\r\n changed\r\n"));
        // "savedata cancel" puts the working configuration back to the committed one, which here
        // is the factory state, for the name and for item 1 alike.
        EXPECT_EQ(telnet.exchange("savedata cancel\r", kAdminPrompt), "savedata cancel\r\n\r\nWrite OK\r\n#");
        EXPECT_EQ(routerName(telnet), "kvx907");
        // Item 1 holds the router section (as the factory has it again).
        EXPECT_THAT(telnet.exchange("getdata 1\r", kAdminPrompt),
                    HasSubstr("getdata 1\r\n router 1-12=kvx907;"));

        telnet.exchange("router name second\r", kAdminPrompt);
        // "savedata" commits "second", so the later cancel of "third" returns to "second".
        EXPECT_EQ(telnet.exchange("savedata\r", kAdminPrompt), "savedata\r\n\r\nWrite OK\r\n#");
        telnet.exchange("router name third\r", kAdminPrompt);
        telnet.exchange("savedata cancel\r", kAdminPrompt);
        EXPECT_EQ(routerName(telnet), "second");

        telnet.exchange("router name fourth\r", kAdminPrompt);
        telnet.exchange("putdata 2 1 restored\r", kAdminPrompt);
        std::string received;
        // "savedata restart" hangs up after "Write OK" with no prompt, so the command is sent and
        // the test waits for the hang-up instead of calling exchange.
        telnet.send("savedata restart\r");
        EXPECT_TRUE(telnet.waitForHangUp(kReplyTimeout, &received));
        EXPECT_EQ(received, "savedata restart\r\n\r\nWrite OK");
    }
    Peer telnet = loginAsAdministrator(sim);
    // The restart committed both the name and item 2, so the new session sees "fourth" and
    // "restored".
    EXPECT_EQ(routerName(telnet), "fourth");
    EXPECT_THAT(telnet.exchange("getdata 2\r", kAdminPrompt), HasSubstr("getdata 2\r\n restored\r\n"));

    // The serial console is in front of the same device.
    Peer serial = openCommandConsole(sim);
    EXPECT_THAT(serial.exchange("show router\r", kSerialPrompt), HasSubstr("\r\nname: fourth\r\n"));
    EXPECT_EQ(serial.exchange("savedata\r", kSerialPrompt), "savedata\r\n\r\nWrite OK\r\n# ");
}

}  // namespace
}  // namespace kvx::sim::test
