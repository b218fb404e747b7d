// The numbered tables of the simulated device (nat, ipfilter, macfilter, routing, host): their listings, the
// add and delete commands with their refusals, "del 99", and commit/revert/state file like every setting.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/platform/temp_dir.h"
#include "tests/sim/peer.h"
#include "tests/support/sim_process.h"

namespace kvx::sim::test {
namespace {

using kvx::testing::SimProcess;
using ::testing::HasSubstr;
using ::testing::Not;

// An accepted command comes back as its echo, an empty line and the prompt; for example, "nat del
// 2" yields "nat del 2\r\n\r\n#".
std::string accepted(const std::string& command) { return command + "\r\n\r\n#"; }
// A refused command has kTelnetError where the empty line would be, so the two helpers build the
// whole expected text of an exchange.
std::string refused(const std::string& command) {
    return command + "\r\n" + std::string(kTelnetError) + "\r\n#";
}

// Adds the carriage return that ends a command line and reads up to kAdminPrompt, so every caller
// must already hold an administrator session.
std::string send(Peer& telnet, const std::string& command) {
    return telnet.exchange(command + "\r", kAdminPrompt);
}

TEST(TableCommands, ListingsGrowAndShrinkInNumberOrder) {
    SimProcess sim({"--no-serial"});
    Peer telnet = loginAsAdministrator(sim);
    // An empty table still prints its header line.
    EXPECT_EQ(send(telnet, "show nat"),
              "show nat\r\nNo. lan_address      port           protocol  wan_address\r\n\r\n#");
    EXPECT_EQ(send(telnet, "nat add 7 192.168.0.20 8080 udp *"),
              accepted("nat add 7 192.168.0.20 8080 udp *"));
    EXPECT_EQ(send(telnet, "nat add 2 192.168.0.10 www tcp 203.0.113.5"),
              accepted("nat add 2 192.168.0.10 www tcp 203.0.113.5"));
    // Entries are listed by number and not in the order they were added: 7 was added before 2 but
    // prints after it, and the numbers are right-aligned in three columns.
    EXPECT_EQ(send(telnet, "show nat"),
              "show nat\r\n"
              "No. lan_address      port           protocol  wan_address\r\n"
              "  2 192.168.0.10     www            tcp       203.0.113.5\r\n"
              "  7 192.168.0.20     8080           udp       *\r\n"
              "\r\n#");
    // Deleting 2 leaves 7 under its own number; the remaining entries are not renumbered.
    EXPECT_EQ(send(telnet, "nat del 2"), accepted("nat del 2"));
    EXPECT_EQ(send(telnet, "show nat"),
              "show nat\r\n"
              "No. lan_address      port           protocol  wan_address\r\n"
              "  7 192.168.0.20     8080           udp       *\r\n"
              "\r\n#");
}

// Each case names a table, an add command for it and the exact listing line that add must produce;
// nat uses 32 and ipfilter 64, the highest numbers the refusal test lets through, and the MAC
// address is listed with its mixed case kept as typed.
TEST(TableCommands, EveryTableTakesItsArgumentsAndClearsWith99) {
    const struct {
        const char* keyword;
        const char* add;
        const char* line;
    } cases[] = {
        {"nat", "nat add 32 10.0.0.2 * * *", " 32 10.0.0.2         *              *         *"},
        {"ipfilter", "ipfilter add 64 reject lan0 in * * tcpsyn 192.168.0.0/24 login",
         " 64 reject    lan0   in         *                *            tcpsyn       192.168.0.0/24   login"},
        {"macfilter", "macfilter add 1 00-80-6D-90-70-aB", "  1 00-80-6D-90-70-aB"},
        {"routing", "routing add 5 10.1.0.0/16 192.168.0.254 lan0",
         "  5 10.1.0.0/16         192.168.0.254    lan0"},
        {"host", "host add 3 192.168.0.9 printer.local", "  3 192.168.0.9      printer.local"},
    };
    SimProcess sim({"--no-serial"});
    Peer telnet = loginAsAdministrator(sim);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyword);
        const std::string keyword = c.keyword;
        EXPECT_EQ(send(telnet, c.add), accepted(c.add));
        // The same add a second time must be refused because its number is already taken.
        EXPECT_EQ(send(telnet, c.add), refused(c.add)) << "an add on a used number";
        EXPECT_THAT(send(telnet, "show " + keyword), HasSubstr("\r\n" + std::string(c.line) + "\r\n"));
        // "del 99" empties the table whatever numbers it holds.
        EXPECT_EQ(send(telnet, keyword + " del 99"), accepted(keyword + " del 99"));
        EXPECT_THAT(send(telnet, "show " + keyword), Not(HasSubstr(c.line)));
        // On an already empty table "del 99" is still accepted, unlike "nat del 5", which is
        // refused when entry 5 does not exist.
        EXPECT_EQ(send(telnet, keyword + " del 99"), accepted(keyword + " del 99"))
            << "an empty table clears";
    }
}

TEST(TableCommands, RefusesMalformedEntriesWithoutChangingTheTable) {
    const char* const commands[] = {
        "nat add 0 10.0.0.2 www tcp *",    // number below the range
        "nat add 33 10.0.0.2 www tcp *",   // above 32
        "nat add 1 10.0.0.2 www tcp",      // an argument missing
        "nat add 1 10.0.0.2 www x tcp *",  // one too many
        "nat add 1 * www tcp *",           // the LAN side must be an address
        "nat add 1 10.0.0.2 www icmp *",   // not a NAT protocol
        "nat add 1 10.0.0.2 65536 tcp *",  // port out of range
        "nat add 1 10.0.0.2 w;w tcp *",    // not a service name
        "ipfilter add 65 pass lan0 in * * * * *",
        "ipfilter add 1 allow lan0 in * * * * *",
        "macfilter add 1 00:80:6d:90:70:01",   // colons
        "macfilter add 1 00-80-6d-90-70-0",    // 16 characters
        "macfilter add 1 00-80-6d-90-70-012",  // 18 characters
        "macfilter add 1 0g-80-6d-90-70-01",
        "routing add 1 10.0.0.0/33 192.168.0.1 lan0",
        "routing add 1 10.0.0.0 192.168.0.1 lan2",
        "host add 1 192.168.0.9",  // no name
        "host add 33 192.168.0.9 pc",
        "nat del 5",  // no such entry
        "nat del x",
        "nat remove 1",
        "nat",
    };
    SimProcess sim({"--no-serial"});
    Peer telnet = loginAsAdministrator(sim);
    // Adding and then deleting entry 5 makes sure that number is gone, so "nat del 5" in the list
    // must be refused as a missing entry.
    send(telnet, "nat add 5 192.168.0.5 ftp tcp *");
    send(telnet, "nat del 5");
    // Listings of all five tables are taken before and after the refused commands, and identical
    // text shows that no refusal changed any table.
    const std::string before[] = {send(telnet, "show nat"), send(telnet, "show ipfilter"),
                                  send(telnet, "show macfilter"), send(telnet, "show routing"),
                                  send(telnet, "show host")};
    // Every command must come back as its echo, kTelnetError and the prompt.
    for (const char* command : commands) EXPECT_EQ(send(telnet, command), refused(command));
    const std::string after[] = {send(telnet, "show nat"), send(telnet, "show ipfilter"),
                                 send(telnet, "show macfilter"), send(telnet, "show routing"),
                                 send(telnet, "show host")};
    // 5 is the number of listings held in before and after.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(after[i], before[i]);
}

TEST(TableCommands, TablesAreCommittedRevertedAndKeptInTheStateFile) {
    kvx::platform::testing::TempDir directory;
    const std::string path = (directory.path() / "state.txt").string();
    {
        SimProcess sim({"--no-serial", "--state", path});
        Peer telnet = loginAsAdministrator(sim);
        send(telnet, "host add 1 192.168.0.9 printer");
        // savedata commits entry 1; savedata cancel then drops entry 2, which was never committed,
        // so "scanner" must be gone from the listing.
        send(telnet, "savedata");
        send(telnet, "host add 2 192.168.0.10 scanner");
        send(telnet, "savedata cancel");
        EXPECT_THAT(send(telnet, "show host"), Not(HasSubstr("scanner")));
        // The file is read while the simulator is still running, so entry 1 must already be on
        // disk from the commit rather than from the exit.
        std::ifstream file(path, std::ios::binary);
        EXPECT_THAT(std::string(std::istreambuf_iterator<char>(file), {}),
                    HasSubstr("entry\thost\t1\t192.168.0.9 printer\n"));
    }
    // A new simulator on the same path must load the committed entry back into its table.
    SimProcess sim({"--no-serial", "--state", path});
    Peer telnet = loginAsAdministrator(sim);
    EXPECT_THAT(send(telnet, "show host"), HasSubstr("\r\n  1 192.168.0.9      printer\r\n"));
}

// A 64-rule filter list is longer than 4,095 characters; the listing carries all of it.
TEST(TableCommands, AFullFilterListIsListedWhole) {
    SimProcess sim({"--no-serial"});
    Peer telnet = loginAsAdministrator(sim);
    // Rules 1 through 64 fill every number ipfilter accepts (65 is refused above), and each rule
    // carries long fields so that 64 listing lines add up to more than 4,095 characters.
    for (int n = 1; n <= 64; ++n) {
        const std::string add = "ipfilter add " + std::to_string(n) +
                                " restrict wan0 inout 192.168.100.200 " + std::to_string(1000 + n) +
                                " established 10.20.30.40 www";
        ASSERT_EQ(send(telnet, add), accepted(add));
    }
    const std::string listing = send(telnet, "show ipfilter");
    // Fails if the listing is cut at 4,095 characters; the check on rule 64 below then shows the
    // last line arrived as well.
    EXPECT_GT(listing.size(), 4095u);
    EXPECT_THAT(listing, HasSubstr("\r\n 64 restrict  wan0   inout      192.168.100.200  1064"));
}

}  // namespace
}  // namespace kvx::sim::test
