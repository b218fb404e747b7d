// The telephone side of the command interface: digital ports, BOD/BACP, connection restriction, automatic
// connection, analog ports, short-dial numbers and incoming-call control, as the settings utility reads and
// writes them.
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

// The sections the layout test shows and the refusal test snapshots; each name follows "show " as
// typed.
const std::vector<std::string> kSections = {
    "digital data", "digital usb",   "digital lan",   "digital common", "bod digital",   "bacp digital",
    "bod lan",      "bacp lan",      "conn_rest",     "auto",           "analog tel1",   "analog tel2",
    "analog tel3",  "analog common", "shortnum num1", "shortnum num2",  "arrive basic",  "arrive num1",
    "arrive num2",  "i_number"};

std::string show(Peer& telnet, const std::string& section) {
    return telnet.exchange("show " + section + "\r", kAdminPrompt);
}

std::string accepted(const std::string& command) { return command + "\r\n\r\n#"; }

// sim is declared before telnet, so members initialise in that order and the login runs against a
// simulator that already exists; each test gets a fresh one.
class PortCommands : public ::testing::Test {
  protected:
    SimProcess sim{{"--no-serial"}};
    Peer telnet = loginAsAdministrator(sim);

    // Like show(), but for any command: it appends the carriage return and reads through the
    // administrator prompt.
    std::string run(const std::string& command) { return telnet.exchange(command + "\r", kAdminPrompt); }
};

TEST_F(PortCommands, ShowRepliesCarryTheKeysInReplyOrder) {
    // Indented keys such as "  address: " belong to the unindented key above them, and the whole
    // reply is compared, so key order is part of the check.
    EXPECT_EQ(show(telnet, "digital usb"),
              "show digital usb\r\n"
              "self_address: \r\n"
              "arrive_transfer: 0\r\n"
              "  address: \r\n"
              "i_number: 0\r\n"
              "global_arrive: 1\r\n"
              "no_subaddress: 1\r\n"
              "notice_number: 3\r\n"
              "hlc: 0\r\n"
              "\r\n#");
    EXPECT_EQ(show(telnet, "bacp lan"),
              "show bacp lan\r\nbacp\r\n  active: 0\r\n  depart chanel: 7\r\n  arrive chanel: 7\r\n\r\n#");
    // Limits are shown as two numbers joined by a slash, and clr_day as hour:minute.
    EXPECT_EQ(show(telnet, "conn_rest"),
              "show conn_rest\r\ncharge: 0/2\r\ntime: 0/2\r\nnumber: 0/60\r\nclr_day: 0:0\r\nclr_week: 0\r\n"
              "clr_mon: 1\r\n\r\n#");
    EXPECT_THAT(show(telnet, "analog tel3"),
                HasSubstr("\r\narrive_transfer: 0\r\n  address: \r\n  talky: 0\r\ni_number: 0\r\n"));
    EXPECT_THAT(show(telnet, "shortnum num2"), HasSubstr("\r\n10: \r\n11: \r\n"));
    // An unregistered number shows as "---" before its seven rule values.
    EXPECT_THAT(show(telnet, "arrive num2"), HasSubstr("\r\n19: --- 1 1 1 1 1 1 0\r\n\r\n#"));
    EXPECT_EQ(show(telnet, "arrive basic"),
              "show arrive basic\r\ndefault: 1 1 1 1 1 1 0\r\nnoid: 1 1 1 1 1 1 0\r\n\r\n#");
    // Every listed section must show without the error text, so a name the show command does not
    // know fails here.
    for (const auto& section : kSections) {
        EXPECT_THAT(show(telnet, section), ::testing::Not(HasSubstr(std::string(kTelnetError)))) << section;
    }
}

TEST_F(PortCommands, SetCommandsWriteTheirValue) {
    const struct {
        const char* command;
        const char* section;
        const char* line;
    } cases[] = {
        {"digital self_address lan 0312345678*123", "digital lan", "self_address: 0312345678*123"},
        {"digital arrive_transfer address usb 0311112222", "digital usb", "  address: 0311112222"},
        {"digital arrive_transfer data enable", "digital data", "arrive_transfer: 1"},
        {"digital i_number usb add2", "digital usb", "i_number: 3"},
        {"digital notice_number data address", "digital data", "notice_number: 2"},
        {"digital hlc lan 50", "digital lan", "hlc: 50"},
        {"digital piafs 64k_v21", "digital common", "piafs: 2"},
        {"digital disc_time 255", "digital common", "disc_time: 255"},
        {"digital network recv", "digital common", "network: 2"},
        {"bod chanel lan 1", "bod lan", "chanel: 1"},
        {"bod rc_bod digital both", "bod digital", "rc_bod: 3"},
        {"bod tput_bod active digital enable", "bod digital", "  active: 1"},
        {"bod tput_bod del_eva_dir lan disable", "bod lan", "  del_eva_dir: 3"},
        {"bod tput_bod add_min_time digital 1", "bod digital", "  add_min_time: 1"},
        {"bacp active lan enable", "bacp lan", "  active: 1"},
        {"conn_rest charge 999999/1", "conn_rest", "charge: 999999/1"},
        {"conn_rest number 9999/1440", "conn_rest", "number: 9999/1440"},
        {"conn_rest clr_day 23:05", "conn_rest", "clr_day: 23:5"},
        {"conn_rest clr_week 6", "conn_rest", "clr_week: 6"},
        {"auto select 4", "auto", "select: 4"},
        {"auto redial enable", "auto", "redial: 1"},
        {"analog arrive_transfer talky tel2 3", "analog tel2", "  talky: 3"},
        {"analog arrive_transfer tel2 enable", "analog tel2", "arrive_transfer: 1"},
        {"analog display tel3 fax", "analog tel3", "display: 3"},
        {"analog callwaiting tel1 pseudo", "analog tel1", "callwaiting: 2"},
        {"analog dial_time tel1 15", "analog tel1", "dial_time: 15"},
        {"analog sel_signal tel2 20pps", "analog tel2", "sel_signal: 2"},
        {"analog ring_freq 30", "analog common", "ring_freq: 30"},
        {"analog trouble pseudo", "analog common", "trouble: 1"},
        {"shortnum add 0 0312345678", "shortnum num1", "00: 0312345678"},
        {"shortnum add 12 0612345678*9", "shortnum num2", "12: 0612345678*9"},
        {"i_number active enable", "i_number", "active: 1"},
    };
    // The cases run in order on one simulator; the clr_day case expects "23:5" because the minute
    // is shown without its leading zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(run(c.command), accepted(c.command));
        // Wrapping the line in "\r\n" makes it match a whole line, so "hlc: 50" cannot pass on a
        // longer value, and the indentation of nested keys is checked too.
        EXPECT_THAT(show(telnet, c.section), HasSubstr("\r\n" + std::string(c.line) + "\r\n"));
    }
}

// The expected values move by one bit each: from 7, depart_request reject clears 2 giving 5,
// depart_add reject clears 1 giving 4, depart_request auto sets 2 again giving 6, and depart_del
// reject clears 4 giving 2; arrive_del reject takes the separate arrive value from 7 to 3.
TEST_F(PortCommands, BacpAnswersSetOrClearOneBitAndKeepTheOthers) {
    const struct {
        const char* command;
        const char* line;
    } steps[] = {
        {"bacp depart_request digital reject", "  depart chanel: 5"},
        {"bacp depart_add digital reject", "  depart chanel: 4"},
        {"bacp depart_request digital auto", "  depart chanel: 6"},
        {"bacp depart_del digital reject", "  depart chanel: 2"},
        {"bacp arrive_del digital reject", "  arrive chanel: 3"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command);
        EXPECT_EQ(run(step.command), accepted(step.command));
        EXPECT_THAT(show(telnet, "bacp digital"), HasSubstr("\r\n" + std::string(step.line) + "\r\n"));
    }
    // Only the digital block changed; the lan block keeps both factory values of 7.
    EXPECT_THAT(show(telnet, "bacp lan"), HasSubstr("  depart chanel: 7\r\n  arrive chanel: 7\r\n"));
}

TEST_F(PortCommands, RuleWordsChangeOnlyTheValuesThatAreNotNc) {
    // From the factory "1 1 1 1 1 1 0", each word other than nc replaces only its own position:
    // noid gets 2 in the second place, and default gets 0, 3 and 2 in the first, fourth and
    // seventh.
    run("arrive add noid nc delay nc nc nc nc nc");
    run("arrive add default precede nc nc reject nc nc ring3");
    EXPECT_THAT(show(telnet, "arrive basic"), HasSubstr("default: 0 1 1 3 1 1 2\r\nnoid: 1 2 1 1 1 1 0\r\n"));

    // A 52-digit number is accepted and shown whole; entry 5 appears in num1 and entry 13 in num2,
    // each under a two-digit index.
    const std::string longNumber(52, '9');
    run("arrive add 5 " + longNumber + " nc nc reject nc nc nc ring2");
    run("arrive add 13 0312345678 nc nc nc nc reject nc nc");
    EXPECT_THAT(show(telnet, "arrive num1"), HasSubstr("\r\n05: " + longNumber + " 1 1 3 1 1 1 1\r\n"));
    EXPECT_THAT(show(telnet, "arrive num2"), HasSubstr("\r\n13: 0312345678 1 1 1 1 3 1 0\r\n"));

    // An empty number unregisters the entry; its rule stays.
    run("arrive add 13  nc nc nc nc nc nc nc");
    EXPECT_THAT(show(telnet, "arrive num2"), HasSubstr("\r\n13: --- 1 1 1 1 3 1 0\r\n"));
}

TEST_F(PortCommands, ConnectionRestrictionClearsAreAcceptedAndChangeNoLimit) {
    // A time limit is set first, so the clears without a value can be seen to leave it at 100/1.
    run("conn_rest time 100/1");
    for (const std::string command : {"conn_rest charge", "conn_rest time", "conn_rest number"}) {
        EXPECT_EQ(run(command), accepted(command));
    }
    EXPECT_THAT(show(telnet, "conn_rest"), HasSubstr("\r\ntime: 100/1\r\n"));
}

TEST_F(PortCommands, RefusesMalformedCommandsWithoutChangingAnything) {
    // Each refusal sits near an accepted form: a number out of range, a wrong port or interface
    // word, a missing or extra argument, or six or eight rule words where seven are needed.
    const char* const refused[] = {
        "digital hlc data 128",
        "digital i_number data all",
        "digital self_address tel1 0312",
        "bod chanel digital 3",
        "bod tput_bod add_eva_time digital 0",
        "bod tput_bod add_min_time lan 256",
        "bacp depart_add digital yes",
        "bacp depart_add digital",
        "bacp depart_add wan auto",
        "conn_rest charge 1000000/0",
        "conn_rest time 10/3",
        "conn_rest number 10/0",
        "conn_rest number 10",
        "conn_rest clr_day 24:00",
        "conn_rest clr_day",
        "conn_rest clr_mon 0",
        "auto select 5",
        "analog dial_time tel1 2",
        "analog dial_time tel1 16",
        "analog arrive_transfer talky tel1 4",
        "analog ring_freq 15",
        "analog delay 10",
        "shortnum add 20 0312",
        "shortnum add 3",
        "arrive add default nc nc nc nc nc nc",
        "arrive add default nc nc nc nc nc nc ring4",
        "arrive add noid normal normal normal normal normal normal normal",
        "arrive add 20 0312 nc nc nc nc nc nc nc",
        "arrive add 3 0312 nc nc nc nc nc nc",
        "arrive add 3 0312 nc nc nc nc nc nc nc nc",
        "i_number active on",
    };
    // Every section is recorded before the refusals and compared after them, so a refused command
    // that still wrote any field fails here.
    std::map<std::string, std::string> before;
    for (const auto& section : kSections) before[section] = show(telnet, section);
    for (const char* command : refused) {
        SCOPED_TRACE(command);
        EXPECT_EQ(run(command), std::string(command) + "\r\n" + std::string(kTelnetError) + "\r\n#");
    }
    for (const auto& section : kSections) EXPECT_EQ(show(telnet, section), before[section]) << section;
}

// The entry is saved with its number and rule, then cleared in both tables without saving;
// savedata cancel must bring back the saved number and the value 3 in the first rule place.
TEST_F(PortCommands, CancelRevertsTheTelephoneSettingsLikeAnyOther) {
    run("shortnum add 7 0451112222");
    run("arrive add 7 0451112222 reject nc nc nc nc nc nc");
    run("savedata");
    run("shortnum add 7 ");
    run("arrive add 7  nc nc nc nc nc nc nc");
    run("savedata cancel");
    EXPECT_THAT(show(telnet, "shortnum num1"), HasSubstr("\r\n07: 0451112222\r\n"));
    EXPECT_THAT(show(telnet, "arrive num1"), HasSubstr("\r\n07: 0451112222 3 1 1 1 1 1 0\r\n"));
}

}  // namespace
}  // namespace kvx::sim::test
