// The WAN connection sections: the replies the settings windows read, their set commands with the value
// checks of each field, no rule across fields, and the sub-keys that repeat under two headings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <map>
#include <string>
#include <vector>

#include "tests/platform/temp_dir.h"
#include "tests/sim/peer.h"
#include "tests/support/sim_process.h"

namespace kvx::sim::test {
namespace {

using kvx::testing::SimProcess;
using ::testing::HasSubstr;

// These are the sections whose replies the refusal test snapshots before and after. "ras" alone
// and "ras 1" to "ras 4" are separate replies, as are "dialup 1" to "dialup 4".
const std::vector<std::string> kWanSections = {"bband", "dialup 1", "dialup 2", "dialup 3", "dialup 4", "ras",
                                               "ras 1", "ras 2",    "ras 3",    "ras 4",    "network"};

// Sends "show <section>" with a carriage return and collects everything up to the administrator
// prompt. The result therefore starts with the echoed command and ends with "#".
std::string show(Peer& telnet, const std::string& section) {
    return telnet.exchange("show " + section + "\r", kAdminPrompt);
}

// Sends a set command; true when the device took it.
bool set(Peer& telnet, const std::string& command) {
    // An accepted command is echoed and followed only by an empty line and the prompt, so the
    // exact match tells it apart from a refusal, which has the error line in between. For example,
    // "bband mtu 41" gives "bband mtu 41\r\n\r\n#".
    const std::string reply = telnet.exchange(command + "\r", kAdminPrompt);
    // The echo is checked on its own, so a garbled echo shows up as a distinct failure and not
    // just as a false return.
    EXPECT_THAT(reply, ::testing::StartsWith(command + "\r\n"));
    return reply == command + "\r\n\r\n#";
}

// Pins the whole factory reply of bband and dialup 4, and checks only the lines the windows read
// in the other sections. It also checks that out-of-range section numbers, 5 for dialup and 0 for
// ras, get the error line.
TEST(WanSections, FactoryRepliesCarryTheKeysTheWindowsRead) {
    SimProcess sim({"--no-serial"});
    Peer telnet = loginAsAdministrator(sim);
    // A nested key is shown as a heading line followed by its sub-keys indented by two spaces, as
    // with dns_address, pri_address and sec_address.
    EXPECT_EQ(show(telnet, "bband"),
              "show bband\r\n"
              "active: 1\r\n"
              "address: 0.0.0.0/24\r\n"
              "dns_address\r\n"
              "  pri_address: 0.0.0.0\r\n"
              "  sec_address: 0.0.0.0\r\n"
              "default_route\r\n"
              "  interface: 1\r\n"
              "  gateway: 0.0.0.0\r\n"
              "pppoe_active: 0\r\n"
              "user_id: \r\n"
              "password: \r\n"
              "demand: 60\r\n"
              "keep: 0\r\n"
              "mtu: 1454\r\n"
              "\r\n#");
    // Profile 4 has a different shape from profiles 1 to 3. It has one dial_number, send and recv
    // under both user_id and password, a remote_addr, and no flets line.
    EXPECT_EQ(show(telnet, "dialup 4"),
              "show dialup 4\r\n"
              "provider_name: \r\n"
              "dial_number 1: \r\n"
              "user_id\r\n"
              "  send: \r\n"
              "  recv: \r\n"
              "password\r\n"
              "  send: \r\n"
              "  recv: \r\n"
              "remote_addr: 0.0.0.0/24\r\n"
              "default_route\r\n"
              "  interface: 1\r\n"
              "  gateway: 0.0.0.0\r\n"
              "mode: 0\r\n"
              "protocol: 0\r\n"
              "auto_disc: 1\r\n"
              "disc_time: 60\r\n"
              "conn_rest: 0\r\n"
              "address: 0.0.0.0\r\n"
              "callback: 0\r\n"
              "dns_select: 1\r\n"
              "dns_address\r\n"
              "  pri_address: 0.0.0.0\r\n"
              "  sec_address: 0.0.0.0\r\n"
              "\r\n#");
    EXPECT_EQ(show(telnet, "ras 3"),
              "show ras 3\r\nuser_id: \r\npassword: \r\nmscbcp\r\n  cb_sel: 0\r\n  cb_addr: \r\n\r\n#");
    // Profiles 1 to 3 share one shape: flets, three dial numbers, and flat user_id and password
    // lines. Each expected line carries CR LF on both sides, so it cannot match inside a longer
    // line.
    for (const char* profile : {"dialup 1", "dialup 2", "dialup 3"}) {
        const std::string reply = show(telnet, profile);
        for (const char* line :
             {"\r\nflets: 0\r\n", "\r\ndial_number 3: \r\n", "\r\nuser_id: \r\n", "\r\npassword: \r\n",
              "\r\n  interface: 1\r\n", "\r\ndns_select: 1\r\n", "\r\n  sec_address: 0.0.0.0\r\n"}) {
            EXPECT_THAT(reply, HasSubstr(line)) << profile;
        }
    }
    // Under ras, remote_addr is a heading with rmt_sel and rmt_addr; under network it is a single
    // value.
    EXPECT_THAT(show(telnet, "ras"), HasSubstr("\r\nremote_addr\r\n  rmt_sel: 1\r\n  rmt_addr: 0.0.0.0\r\n"));
    EXPECT_THAT(show(telnet, "network"),
                HasSubstr("\r\naddress: 0.0.0.0/24\r\nremote_addr: 0.0.0.0\r\nuser_id\r\n  send: \r\n"));
    // An unknown section number gets the echo, the error line and the prompt, with no section
    // body.
    EXPECT_EQ(show(telnet, "dialup 5"), "show dialup 5\r\n" + std::string(kTelnetError) + "\r\n#");
    EXPECT_EQ(show(telnet, "ras 0"), "show ras 0\r\n" + std::string(kTelnetError) + "\r\n#");
}

// Keywords are stored as numbers: in pppoe_active, disable is 0 and manual is 3, and in interface,
// lan0 is 2. A bare "/28" keeps address 0.0.0.0. Index arguments count from 0 but display from 1:
// "dial_number 2 1" writes dial_number 3 of dialup 1, and dns_address 1 writes sec_address.
TEST(WanSections, SetCommandsWriteTheirFieldInStoredForm) {
    const struct {
        const char* command;
        const char* section;
        // The expected text may span several reply lines, so a sub-key is checked together with
        // the heading above it.
        const char* lines;  // the reply lines that show the field
    } cases[] = {
        {"bband active disable", "bband", "active: 0"},
        {"bband address /28", "bband", "address: 0.0.0.0/28"},
        {"bband address 10.1.2.3/8", "bband", "address: 10.1.2.3/8"},
        {"bband dns_address 1 192.0.2.53", "bband", "  sec_address: 192.0.2.53"},
        {"bband default_route interface lan0", "bband", "  interface: 2"},
        {"bband default_route gateway ", "bband", "  gateway: 0.0.0.0"},
        {"bband pppoe_active manual", "bband", "pppoe_active: 3"},
        {"bband user_id user@example.jp", "bband", "user_id: user@example.jp"},
        {"bband password p a s s", "bband", "password: p a s s"},
        {"bband demand 32400", "bband", "demand: 32400"},
        {"bband keep enable", "bband", "keep: 1"},
        {"bband mtu 41", "bband", "mtu: 41"},
        {"dialup flets 2 enable", "dialup 2", "flets: 1"},
        {"dialup provider_name 3 \x83\x76\x83\x8d", "dialup 3", "provider_name: \x83\x76\x83\x8d"},
        {"dialup dial_number 2 1 03-1234-5678*12", "dialup 1", "dial_number 3: 03-1234-5678*12"},
        {"dialup user_id send 1 taro", "dialup 1", "user_id: taro"},
        {"dialup password send 2 pw", "dialup 2", "password: pw"},
        {"dialup default_route interface 3 lan1", "dialup 3", "  interface: 0"},
        {"dialup mode 1 128k", "dialup 1", "mode: 1"},
        {"dialup protocol 2 disable", "dialup 2", "protocol: 3"},
        {"dialup disc_time 3 1", "dialup 3", "disc_time: 1"},
        {"dialup address 1 203.0.113.1", "dialup 1", "address: 203.0.113.1"},
        {"dialup dns_select 2 manual", "dialup 2", "dns_select: 0"},
        {"dialup dns_address 0 3 192.0.2.1", "dialup 3", "  pri_address: 192.0.2.1"},
        {"dialup user_id send 4 out", "dialup 4",
         "user_id\r\n  send: out\r\n  recv: \r\npassword\r\n  send: "},
        {"dialup password recv 4 in", "dialup 4", "password\r\n  send: \r\n  recv: in"},
        {"dialup remote_addr 4 172.16.0.0/12", "dialup 4", "remote_addr: 172.16.0.0/12"},
        {"dialup dial_number 0 4 0123", "dialup 4", "dial_number 1: 0123"},
        {"ras ras_active enable", "ras", "ras_active: 1"},
        {"ras ras_course lan1", "ras", "ras_course: 1"},
        {"ras remote_addr rmt_sel manual", "ras", "  rmt_sel: 0"},
        {"ras remote_addr rmt_addr 192.168.0.200", "ras", "  rmt_addr: 192.168.0.200"},
        {"ras protocol chap", "ras", "protocol: 2"},
        {"ras user_id 4 hanako", "ras 4", "user_id: hanako"},
        {"ras mscbcp cb_sel 2 enable", "ras 2", "  cb_sel: 1"},
        {"ras mscbcp cb_addr 3 0312345678", "ras 3", "  cb_addr: 0312345678"},
        {"network address 10.0.0.1/30", "network", "address: 10.0.0.1/30"},
        {"network remote_addr 10.0.0.2", "network", "remote_addr: 10.0.0.2"},
        {"network password send s", "network", "password\r\n  send: s\r\n  recv: "},
        {"network user_id recv r", "network", "user_id\r\n  send: \r\n  recv: r\r\npassword"},
        {"network default_route interface wan0", "network", "  interface: 1"},
        {"network dns_address 1 192.0.2.2", "network", "  sec_address: 192.0.2.2"},
    };
    SimProcess sim({"--no-serial"});
    Peer telnet = loginAsAdministrator(sim);
    // All cases run in order on one session, so later cases see the earlier writes; each field is
    // checked right after its own command.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_TRUE(set(telnet, c.command));
        // The CR LF on both sides forces whole-line matches, so "mtu: 41" cannot match a longer
        // value such as "mtu: 414".
        EXPECT_THAT(show(telnet, c.section), HasSubstr("\r\n" + std::string(c.lines) + "\r\n"));
    }
}

// Every refused command must get the error reply. Afterwards, every section's reply must equal the
// snapshot taken before, so no refused command wrote any part of its value.
TEST(WanSections, RefusesMalformedValuesWithoutChangingAnything) {
    // These lengths are ones the device must refuse for a user id and a password.
    const std::string tooLongName(65, 'n');
    const std::string tooLongPassword(33, 'p');
    // The refused commands cover numbers out of range (demand 0 and 32401, mtu 40 and 1501, /33)
    // and unknown keywords. They also cover a missing or unwanted prefix, a control byte in a user
    // id, keys found only in some profiles, and bad indexes. For example, "dial_number 3 1" fails
    // because dial numbers are indexed 0 to 2.
    const std::vector<std::string> refused = {
        "bband active on",
        "bband address 10.0.0.1",  // no prefix
        "bband pppoe_active always",
        "bband demand 0",
        "bband demand 32401",
        "bband mtu 40",
        "bband mtu 1501",
        "bband user_id a\x01"
        "b",
        "bband user_id " + tooLongName,
        "bband password " + tooLongPassword,
        "dialup flets 4 enable",  // the LAN-type profile has no flat-rate service
        "dialup mode 5 64k",
        "dialup mode 1 256k",
        "dialup protocol 1 mschap",
        "dialup disc_time 2 abc",
        "dialup dns_select 3 given",
        "dialup dial_number 3 1 0123",
        "dialup dns_address 0 1 1.2.3",
        "dialup user_id recv 1 x",  // only the LAN-type profile takes an incoming account
        "dialup remote_addr 1 10.0.0.0/8",
        "ras user_id 5 x",
        "ras ras_course lan2",
        "ras mscbcp cb_sel 0 enable",
        "network address 10.0.0.1/33",
        "network remote_addr 10.0.0.0/8",
        "network user_id x",
    };
    SimProcess sim({"--no-serial"});
    Peer telnet = loginAsAdministrator(sim);
    std::map<std::string, std::string> before;
    // The snapshot is taken on the same session, before any refused command is sent.
    for (const auto& section : kWanSections) before[section] = show(telnet, section);
    for (const auto& command : refused) {
        SCOPED_TRACE(command);
        // A refusal has no blank line between the echo and the prompt, which is the difference
        // set() relies on.
        EXPECT_EQ(telnet.exchange(command + "\r", kAdminPrompt),
                  command + "\r\n" + std::string(kTelnetError) + "\r\n#");
    }
    // Comparing every whole reply catches a partial write in any section, not only in the one the
    // command names.
    for (const auto& section : kWanSections) EXPECT_EQ(show(telnet, section), before[section]) << section;
}

// A window stores its fields one command at a time, so the device passes through combinations that the
// window itself would refuse; each command is taken on its own.
TEST(WanSections, NoRuleTiesTwoFieldsTogether) {
    SimProcess sim({"--no-serial"});
    Peer telnet = loginAsAdministrator(sim);
    // Turning PPPoE on is accepted while the DHCP client setting stays as it was.
    EXPECT_TRUE(set(telnet, "bband pppoe_active enable"));
    EXPECT_THAT(show(telnet, "bband"), HasSubstr("\r\nactive: 1\r\n"));  // DHCP client still on
    // active can be asserted again while PPPoE is on, and PPPoE can then be turned off, with each
    // command judged alone.
    EXPECT_TRUE(set(telnet, "bband active enable"));
    EXPECT_TRUE(set(telnet, "bband pppoe_active disable"));
    // These settings go to profile 1, whose dial numbers and DNS servers are all still unset.
    EXPECT_TRUE(set(telnet, "dialup mode 1 128k"));
    EXPECT_TRUE(set(telnet, "dialup protocol 1 chap"));
    EXPECT_TRUE(set(telnet, "dialup dns_select 1 manual"));  // with both DNS servers unset
    // Both values are stored side by side: 128k as mode 1 and chap as protocol 2.
    EXPECT_THAT(show(telnet, "dialup 1"), HasSubstr("\r\nmode: 1\r\nprotocol: 2\r\n"));
}

// In dialup 4 and network, user_id and password each have send and recv sub-keys. The test writes
// all four sub-keys on profile 4 and one on network, saves, and restarts on the same state file.
// It then checks that no value moved to a sibling sub-key or to the other section.
TEST(WanSections, RepeatedSubKeysKeepTheirOwnValuesAcrossARestart) {
    kvx::platform::testing::TempDir directory;
    const std::string path = (directory.path() / "state.txt").string();
    {
        SimProcess sim({"--no-serial", "--state", path});
        Peer telnet = loginAsAdministrator(sim);
        for (const char* command :
             {"dialup user_id send 4 u-out", "dialup user_id recv 4 u-in", "dialup password send 4 p-out",
              "dialup password recv 4 p-in", "network password recv 4"}) {
            EXPECT_TRUE(set(telnet, command));
        }
        // savedata is sent before stopping, so that the second simulator, started on the same
        // file, has the values to load.
        telnet.exchange("savedata\r", kAdminPrompt);
        telnet.close();
        // The first simulator is stopped inside this block, so it has ended before the second one
        // opens the file; exit status 0 means it ended cleanly on SIGTERM.
        const int status = sim.stop();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The second simulator is started with the same --state path.
    SimProcess sim({"--no-serial", "--state", path});
    Peer telnet = loginAsAdministrator(sim);
    EXPECT_THAT(show(telnet, "dialup 4"), HasSubstr("\r\nuser_id\r\n  send: u-out\r\n  recv: u-in\r\n"
                                                    "password\r\n  send: p-out\r\n  recv: p-in\r\n"));
    // Only password recv holds "4", and the network user_id sub-keys stay empty. So network kept
    // its keys apart from those written to dialup 4.
    EXPECT_THAT(show(telnet, "network"), HasSubstr("\r\nuser_id\r\n  send: \r\n  recv: \r\n"
                                                   "password\r\n  send: \r\n  recv: 4\r\n"));
}

}  // namespace
}  // namespace kvx::sim::test
