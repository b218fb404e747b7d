// The WAN connections' tables: what a load reads from the device's replies (the account of each direction,
// values longer than 54 characters), and the exact set commands a store sends for chosen edits, in order,
// with the profile digit, the RAS users' order and the restart count.
#include "settings/areas/wan_areas.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "scripted_exchange.h"
#include "settings/areas/record_parts.h"
#include "settings/engine/load_store.h"

namespace kvx::settings {
namespace {

using testing::ScriptedExchange;
using Values = std::map<std::string, std::string>;

// At 62 characters this is longer than 54. Every field loaded from it shows that long values
// arrive whole in the record.
const std::string kLongName = std::string(40, 'n') + "-0123456789-0123456789";  // 62 characters

// Replies in the device's layout, with a value for every key.
const std::map<std::string, std::string> kReplies = {
    {"show bband\r",
     "show bband\r\nactive: 0\r\naddress: 203.0.113.9/28\r\ndns_address\r\n  pri_address: 192.0.2.1\r\n"
     "  sec_address: 0.0.0.0\r\ndefault_route\r\n  interface: 1\r\n  gateway: 203.0.113.1\r\n"
     "pppoe_active: 2\r\nuser_id: " +
         kLongName + "\r\npassword: secret\r\ndemand: 300\r\nkeep: 1\r\nmtu: 1454\r\n"},
    {"show dialup 2\r",
     "show dialup 2\r\nflets: 1\r\nprovider_name: " + kLongName +
         "\r\ndial_number 1: 0312345678\r\ndial_number 2: \r\ndial_number 3: 0612345678*99\r\n"
         "user_id: taro\r\npassword: pw2\r\ndefault_route\r\n  interface: 1\r\n  gateway: 0.0.0.0\r\nmode: "
         "0\r\n"
         "protocol: 2\r\nauto_disc: 1\r\ndisc_time: 180\r\nconn_rest: 0\r\naddress: 0.0.0.0\r\ncallback: "
         "1\r\n"
         "dns_select: 0\r\ndns_address\r\n  pri_address: 192.0.2.53\r\n  sec_address: 0.0.0.0\r\n"},
    {"show ras\r",
     "show ras\r\nras_active: 1\r\nras_course: 1\r\nremote_addr\r\n  rmt_sel: 0\r\n  rmt_addr: "
     "192.168.0.200\r\n"
     "mode: 1\r\nprotocol: 2\r\nauto_disc: 0\r\ndisc_time: 60\r\ncallback: 0\r\n"},
    {"show ras 1\r",
     "show ras 1\r\nuser_id: alice\r\npassword: a1\r\nmscbcp\r\n  cb_sel: 1\r\n  cb_addr: 0311112222\r\n"},
    {"show ras 2\r",
     "show ras 2\r\nuser_id: " + kLongName + "\r\npassword: \r\nmscbcp\r\n  cb_sel: 0\r\n  cb_addr: \r\n"},
    {"show ras 3\r", "show ras 3\r\nuser_id: \r\npassword: \r\nmscbcp\r\n  cb_sel: 0\r\n  cb_addr: \r\n"},
    {"show ras 4\r",
     "show ras 4\r\nuser_id: dave\r\npassword: d4\r\nmscbcp\r\n  cb_sel: 0\r\n  cb_addr: \r\n"},
    {"show dialup 4\r",
     "show dialup 4\r\nprovider_name: branch\r\ndial_number 1: 0451234567\r\nuser_id\r\n  send: out-user\r\n"
     "  recv: " +
         kLongName +
         "\r\npassword\r\n  send: out-pw\r\n  recv: in-pw\r\nremote_addr: 172.16.0.0/12\r\ndefault_route\r\n"
         "  interface: 2\r\n  gateway: 0.0.0.0\r\nmode: 1\r\nprotocol: 1\r\nauto_disc: 1\r\ndisc_time: "
         "32400\r\n"
         "conn_rest: 1\r\naddress: 10.9.9.9\r\ncallback: 0\r\ndns_select: 1\r\ndns_address\r\n"
         "  pri_address: 0.0.0.0\r\n  sec_address: 0.0.0.0\r\n"},
    {"show network\r",
     "show network\r\naddress: 10.0.0.1/30\r\nremote_addr: 10.0.0.2\r\nuser_id\r\n  send: s-user\r\n"
     "  recv: r-user\r\npassword\r\n  send: s-pw\r\n  recv: r-pw\r\ndefault_route\r\n  interface: 1\r\n"
     "  gateway: 0.0.0.0\r\ndns_address\r\n  pri_address: 192.0.2.1\r\n  sec_address: 192.0.2.2\r\n"},
};

// Collects every field the area's load rows name, including each row's optional mask field, keyed
// by name so a test can read or set any of them as text. A later row with the same name replaces
// an earlier one.
std::map<std::string, Field> FieldsByName(const AreaTable& area) {
    std::map<std::string, Field> fields;
    for (const LoadStep& step : area.load) {
        for (const LoadRow& row : step.rows) {
            fields[row.field.name()] = row.field;
            if (row.mask) fields[row.mask.name()] = row.mask;
        }
    }
    return fields;
}

// Clears both shared records, scripts every reply and loads the area in dial-up mode. The returned
// exchange still logs the show commands the load sent.
ScriptedExchange LoadedDevice(const AreaTable& area) {
    deviceRecord() = {};
    workRecord() = {};
    ScriptedExchange exchange;
    for (const auto& [command, reply] : kReplies) exchange.answer(command, reply);
    // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions
    // returning void. A successful load returns 1.
    EXPECT_EQ(LoadFromDevice(area, kModeDialup, exchange), 1);
    return exchange;
}

struct LoadCase {
    const AreaTable& area;
    std::vector<std::string> shows;
    Values loaded;  // a selection of the fields, as text
};

TEST(WanAreas, LoadReadsEveryKeyOfTheArea) {
    const LoadCase cases[] = {
        {BroadbandArea(),
         {"show bband\r"},
         {{"bband.active", "0"},
          {"bband.address", "203.0.113.9"},
          {"bband.mask", "28"},
          {"bband.dns0", "192.0.2.1"},
          {"bband.dns1", ""},
          {"bband.routeInterface", "1"},
          {"bband.gateway", "203.0.113.1"},
          {"bband.pppoeActive", "2"},
          {"bband.userId", kLongName},
          {"bband.password", "secret"},
          {"bband.demand", "300"},
          {"bband.keep", "1"},
          {"bband.mtu", "1454"}}},
        {DialupArea(2),
         {"show dialup 2\r", "show ras\r", "show ras 1\r", "show ras 2\r", "show ras 3\r", "show ras 4\r"},
         {{"dialup[2].flets", "1"},
          {"dialup[2].providerName", kLongName},
          {"dialup[2].dialNumber[0]", "0312345678"},
          {"dialup[2].dialNumber[2]", "0612345678*99"},
          {"dialup[2].userId", "taro"},
          {"dialup[2].protocol", "2"},
          {"dialup[2].discTime", "180"},
          {"dialup[2].callback", "1"},
          {"dialup[2].dnsSelect", "0"},
          {"dialup[2].dns0", "192.0.2.53"},
          {"ras.rasActive", "1"},
          {"ras.rasCourse", "1"},
          {"ras.rmtSel", "0"},
          {"ras.rmtAddr", "192.168.0.200"},
          {"ras.mode", "1"},
          {"ras.discTime", "60"},
          {"ras.userId[0]", "alice"},
          {"ras.cbSel[0]", "1"},
          {"ras.cbAddr[0]", "0311112222"},
          {"ras.userId[1]", kLongName},
          {"ras.userId[3]", "dave"},
          {"ras.password[3]", "d4"}}},
        {LanTypeArea(),
         {"show dialup 4\r"},
         {{"dialup[4].providerName", "branch"},
          {"dialup[4].dialNumber[0]", "0451234567"},
          {"dialup[4].userId", "out-user"},
          {"dialup[4].userIdRecv", kLongName},
          {"dialup[4].password", "out-pw"},
          {"dialup[4].passwordRecv", "in-pw"},
          {"dialup[4].remoteAddress", "172.16.0.0"},
          {"dialup[4].remoteMask", "12"},
          {"dialup[4].routeInterface", "2"},
          {"dialup[4].mode", "1"},
          {"dialup[4].discTime", "32400"},
          {"dialup[4].address", "10.9.9.9"},
          {"dialup[4].dnsSelect", "1"}}},
        {LeasedLineArea(),
         {"show network\r"},
         {{"network.address", "10.0.0.1"},
          {"network.mask", "30"},
          {"network.remoteAddr", "10.0.0.2"},
          {"network.userIdSend", "s-user"},
          {"network.userIdRecv", "r-user"},
          {"network.passwordSend", "s-pw"},
          {"network.passwordRecv", "r-pw"},
          {"network.dns1", "192.0.2.2"}}},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.area.name);
        ScriptedExchange exchange = LoadedDevice(c.area);
        // sent() lists only the command texts, in the order they went out.
        EXPECT_EQ(exchange.sent(), c.shows);
        const auto fields = FieldsByName(c.area);
        for (const auto& [name, value] : c.loaded) {
            ASSERT_TRUE(fields.count(name)) << name;
            EXPECT_EQ(fields.at(name).text(deviceRecord()), value) << name;
        }
        // After a load the work record equals the device record, which is why the store below
        // finds nothing changed.
        EXPECT_TRUE(workRecord().main == deviceRecord().main);
        // Drops the load's commands so sent() holds only what the store sends.
        exchange.clearLog();
        RunState state;
        // 2 marks a store with nothing to send. It is distinct from 1, a store that sent commands,
        // and 0, a failed one.
        EXPECT_EQ(StoreToDevice(c.area, kModeDialup, exchange, state), 2)
            << "an untouched load sends nothing";
        EXPECT_TRUE(exchange.sent().empty());
    }
}

struct StoreCase {
    const AreaTable& area;
    Values edits;
    std::vector<std::string> commands;
    // The RunState.restartCount expected after the store.
    int restarts;
};

TEST(WanAreas, StoreSendsTheChangedRowsInOrder) {
    const StoreCase cases[] = {
        {BroadbandArea(),
         {{"bband.mtu", "1500"},
          {"bband.pppoeActive", "0"},
          {"bband.active", "1"},
          {"bband.mask", "24"},
          {"bband.dns0", ""},
          {"bband.routeInterface", "2"},
          {"bband.keep", "0"}},
         {"bband active enable\r", "bband address 203.0.113.9/24\r", "bband dns_address 0 \r",
          "bband default_route interface lan0\r", "bband pppoe_active disable\r", "bband keep disable\r",
          "bband mtu 1500\r"},
         7},
        {DialupArea(2),
         {{"dialup[2].flets", "0"},
          {"dialup[2].dialNumber[1]", "0120"},
          {"dialup[2].password", "new"},
          {"dialup[2].gateway", "192.0.2.254"},
          {"dialup[2].protocol", "3"},
          {"dialup[2].discTime", "1"},
          {"dialup[2].dnsSelect", "1"},
          {"dialup[2].dns1", "192.0.2.54"},
          {"ras.callback", "1"},
          {"ras.rmtSel", "1"},
          {"ras.cbAddr[2]", "0322223333"},
          {"ras.userId[2]", "carol"},
          {"ras.password[0]", "a2"},
          {"ras.cbSel[0]", "0"}},
         {"dialup flets 2 disable\r", "dialup dial_number 1 2 0120\r", "dialup password send 2 new\r",
          "dialup default_route gateway 2 192.0.2.254\r", "dialup protocol 2 disable\r",
          "dialup disc_time 2 1\r", "dialup dns_select 2 auto\r", "dialup dns_address 1 2 192.0.2.54\r",
          "ras remote_addr rmt_sel auto\r", "ras callback enable\r", "ras password 1 a2\r",
          "ras mscbcp cb_sel 1 disable\r", "ras user_id 3 carol\r", "ras mscbcp cb_addr 3 0322223333\r"},
         2},
        {LanTypeArea(),
         {{"dialup[4].remoteMask", "16"},
          {"dialup[4].passwordRecv", "pw-in"},
          {"dialup[4].userId", "u-out"},
          {"dialup[4].routeInterface", "0"},
          {"dialup[4].mode", "0"},
          {"dialup[4].dnsSelect", "0"},
          {"dialup[4].dns0", "192.0.2.53"}},
         {"dialup user_id send 4 u-out\r", "dialup password recv 4 pw-in\r",
          "dialup remote_addr 4 172.16.0.0/16\r", "dialup default_route interface 4 lan1\r",
          "dialup mode 4 64k\r", "dialup dns_select 4 manual\r", "dialup dns_address 0 4 192.0.2.53\r"},
         1},
        {LeasedLineArea(),
         {{"network.mask", "29"},
          {"network.passwordRecv", ""},
          {"network.userIdSend", "s2"},
          {"network.gateway", "10.0.0.2"}},
         {"network address 10.0.0.1/29\r", "network user_id send s2\r", "network password recv \r",
          "network default_route gateway 10.0.0.2\r"},
         4},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.area.name);
        ScriptedExchange exchange = LoadedDevice(c.area);
        exchange.clearLog();
        const auto fields = FieldsByName(c.area);
        for (const auto& [name, value] : c.edits) {
            ASSERT_TRUE(fields.count(name)) << name;
            // Edits go into the work record only. The device record keeps the loaded values, and
            // the store compares the two.
            fields.at(name).setText(workRecord(), value);
        }
        RunState state;
        EXPECT_EQ(StoreToDevice(c.area, kModeDialup, exchange, state), 1);
        EXPECT_EQ(exchange.sent(), c.commands);
        EXPECT_EQ(state.restartCount, c.restarts);
        // Every store command is sent with a 10000 ms timeout and expect code 5.
        for (const auto& call : exchange.calls()) {
            EXPECT_EQ(call.timeoutMs, 10000u);
            EXPECT_EQ(call.expectCode, 5u);
        }
    }
}

// Starting from empty records, every command of profile 1 to 3 carries that profile's digit.
// Another profile's changed provider name is never sent, and the same RAS row (index 3, sent as
// user 4) follows in each.
TEST(WanAreas, EveryProfileWritesItsOwnDigitAndTheSameRasRows) {
    for (int profile = 1; profile <= 3; ++profile) {
        SCOPED_TRACE(profile);
        deviceRecord() = {};
        workRecord() = {};
        auto& work = workRecord().main;
        // The record index is one below the profile number.
        const auto p = static_cast<std::size_t>(profile - 1);
        work.dialup[p].flets = 1;
        work.dialup[p].dialNumber[0] = "011";
        work.dialup[p].userId = "u";
        work.dialup[p].routeInterface = 1;
        work.dialup[p].mode = 1;
        work.dialup[p].dns0 = "192.0.2.1";
        work.ras.userId[3] = "z";
        // (p + 1) % 3 picks a different one of the first three profiles; profile 3 edits index 0.
        work.dialup[(p + 1) % 3].providerName = "another profile, never sent here";
        ScriptedExchange exchange;
        RunState state;
        EXPECT_EQ(StoreToDevice(DialupArea(profile), kModeDialup, exchange, state), 1);
        const std::string d = std::to_string(profile);
        EXPECT_EQ(exchange.sent(),
                  (std::vector<std::string>{
                      "dialup flets " + d + " enable\r", "dialup dial_number 0 " + d + " 011\r",
                      "dialup user_id send " + d + " u\r", "dialup default_route interface " + d + " wan0\r",
                      "dialup mode " + d + " 128k\r", "dialup dns_address 0 " + d + " 192.0.2.1\r",
                      "ras user_id 4 z\r"}));
        // The restart count is 2 for each profile, the same as for the dial-up case above.
        EXPECT_EQ(state.restartCount, 2);
    }
}

// The replies put keys out of their usual order, and some keys contain another key. "pppoe_active"
// contains "active", and "pri_address" and "dns_address" contain "address". Each field must still
// read its own line.
TEST(WanAreas, KeysInsideLongerKeysReadTheirOwnLineWhateverTheOrder) {
    deviceRecord() = {};
    workRecord() = {};
    ScriptedExchange exchange;
    exchange.answer("show bband\r",
                    "show bband\r\npppoe_active: 3\r\ndns_address\r\n  pri_address: 192.0.2.1\r\n"
                    "active: 1\r\naddress: 203.0.113.9/28\r\n");
    exchange.answer("show dialup 4\r",
                    "show dialup 4\r\nremote_addr: 10.0.0.0/8\r\n  pri_address: 192.0.2.1\r\n"
                    "address: 10.9.9.9\r\n");
    // The broadband area is loaded in broadband mode here and the LAN-type area in dial-up mode;
    // both loads succeed.
    ASSERT_EQ(LoadFromDevice(BroadbandArea(), kModeBroadband, exchange), 1);
    ASSERT_EQ(LoadFromDevice(LanTypeArea(), kModeDialup, exchange), 1);
    const MainPart& m = deviceRecord().main;
    EXPECT_EQ(m.bband.active, 1);
    EXPECT_EQ(m.bband.pppoeActive, 3);
    EXPECT_EQ(m.bband.address, "203.0.113.9");
    EXPECT_EQ(m.bband.mask, "28");
    // The LAN-type area is dial-up profile 4, kept at record index 3.
    EXPECT_EQ(m.dialup[3].address, "10.9.9.9");
    EXPECT_EQ(m.dialup[3].remoteAddress, "10.0.0.0");
}

// A failed show stops the load with 0, sends nothing after the failing command and leaves the work
// record as it was.
TEST(WanAreas, FailuresStopTheLoadAndTheStore) {
    deviceRecord() = {};
    workRecord() = {};
    workRecord().main.ras.userId[0] = "kept";
    ScriptedExchange failingShow;
    for (const auto& [command, reply] : kReplies) failingShow.answer(command, reply);
    failingShow.failOn("show ras 3\r");
    EXPECT_EQ(LoadFromDevice(DialupArea(2), kModeDialup, failingShow), 0);
    EXPECT_EQ(failingShow.sent().back(), "show ras 3\r");
    EXPECT_EQ(workRecord().main.ras.userId[0], "kept");

    // The failing store starts from a fresh load, so only the changed remote address and the two
    // emptied DNS servers differ.
    ScriptedExchange exchange = LoadedDevice(LeasedLineArea());
    exchange.clearLog();
    workRecord().main.network.remoteAddr = "10.0.0.6";
    workRecord().main.network.dns0 = "";
    workRecord().main.network.dns1 = "";
    exchange.failOn("network dns_address 0 \r");
    RunState state;
    // The failed dns_address 0 command ends the store with 0, so the dns1 command never goes out.
    // The restart count holds 1 after one sent and one failed command.
    EXPECT_EQ(StoreToDevice(LeasedLineArea(), kModeDialup, exchange, state), 0);
    EXPECT_EQ(exchange.sent(),
              (std::vector<std::string>{"network remote_addr 10.0.0.6\r", "network dns_address 0 \r"}));
    EXPECT_EQ(state.restartCount, 1);
}

}  // namespace
}  // namespace kvx::settings
