// The router area's table in each router mode: what a load reads from the device's replies, and the exact set
// commands a store sends for changed fields, in order, with the restart count.
#include "settings/areas/router_area.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "port_area_support.h"
#include "router_device.h"
#include "scripted_exchange.h"
#include "settings/areas/record_parts.h"
#include "settings/areas/router_plans.h"
#include "settings/engine/load_store.h"

namespace kvx::settings {
namespace {

using testing::AnswerRouterShows;
using testing::ScriptedExchange;
using testing::Values;

// The seven show commands a router load sends, in this order, in each of the three modes tested.
const std::vector<std::string> kRouterShows = {"show router\r",     "show ether\r",      "show wireless\r",
                                               "show dhcps lan0\r", "show dhcps lan1\r", "show dns\r",
                                               "show syslog\r"};

// Every field the router area loads or stores, by name.
std::map<std::string, Field> RouterFieldsByName() { return testing::AreaFieldsByName(RouterArea()); }

// Texts that every mode reads from AnswerRouterShows's replies, keyed by field name; numbers
// appear as decimal text.
const Values kCommonLoaded = {
    {"lan0Address", "192.168.0.1"},
    {"lan0Mask", "24"},
    {"routerName", "\x83\x8B\x81\x5B\x83\x5E-1"},
    {"etherMode", "2"},
    {"essId", "KVX-NET"},
    {"channel", "11"},
    {"rtsThreshold", "2000"},
    {"fragmentThreshold", "1500"},
    {"macFilter", "1"},
    {"wepActive", "1"},
    {"wepKeyNumber", "2"},
    {"wepKey[0]", "abcde"},
    {"wepKey[1]", "0x0123456789"},
    {"wepKey[3]", "0XABCDEFabcd"},
    {"dhcps[0].active", "1"},
    {"dhcps[0].rangeStart", "192.168.0.2"},
    {"dhcps[0].rangeEnd", "192.168.0.100"},
    {"dhcps[0].leaseTime", "24"},
    {"dhcps[0].domainName", "example.jp"},
    {"dhcps[0].defaultAddress", "192.168.0.1"},
    {"dhcps[1].leaseTime", "72"},
    {"dhcps[1].dnsAddress", "10.0.0.53"},
    {"dnsForwarding", "1"},
    {"syslogActive", "1"},
    {"syslogInfo", "1"},
    {"syslogNotice", "1"},
    {"syslogAddress", "192.168.0.10"},
    {"syslogFacility", "16"},
};

// Read only in broadband and dialup modes; in access point mode these fields stay 0.
const Values kWanLoaded = {{"ipFilter", "1"}, {"nat", "1"}, {"masqActive", "1"}};

struct LoadCase {
    int mode;
    std::vector<Values> loaded;  // beyond these, every field keeps its empty or zero value
};

// Each case loads from cleared records and then checks every field of the area, not only the
// expected ones.
TEST(RouterArea, LoadReadsTheKeysOfEachMode) {
    const LoadCase cases[] = {
        {kModeAccessPoint,
         {kCommonLoaded, {{"defaultGateway", "192.168.0.254"}, {"dnsServer[0]", "192.168.0.253"}}}},
        {kModeBroadband, {kCommonLoaded, kWanLoaded}},
        {kModeDialup,
         {kCommonLoaded,
          kWanLoaded,
          {{"lan1Mask", "16"}, {"routerAction", "1"}, {"switchMode", "1"}, {"beep", "1"}}}},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        deviceRecord() = {};
        workRecord() = {};
        ScriptedExchange exchange;
        AnswerRouterShows(exchange);

        ASSERT_EQ(LoadFromDevice(RouterArea(), c.mode, exchange), 1);

        EXPECT_EQ(exchange.sent(), kRouterShows);
        for (const auto& call : exchange.calls()) {
            // Every call of the load carries timeout 10000 and expect code 5.
            EXPECT_EQ(call.timeoutMs, 10000u);
            EXPECT_EQ(call.expectCode, 5u);
        }
        Values expected;
        // Merges the parts; if a name repeats, insert keeps the earlier part's text.
        for (const Values& part : c.loaded) expected.insert(part.begin(), part.end());
        for (const auto& [name, field] : RouterFieldsByName()) {
            // A field this mode does not read keeps its reset value, "" for text and "0" for
            // numbers. For example, defaultGateway must be "" in broadband mode.
            const std::string empty = field.isText() ? "" : "0";
            const auto found = expected.find(name);
            EXPECT_EQ(field.text(deviceRecord()), found != expected.end() ? found->second : empty) << name;
        }
        // Only the main part is compared, since the router fields live there.
        EXPECT_TRUE(workRecord().main == deviceRecord().main) << "the main part is copied to workRecord";
    }
}

TEST(RouterArea, LoadStopsAtTheFirstFailingShowCommand) {
    deviceRecord() = {};
    workRecord() = {};
    workRecord().main.router.routerName = "unchanged";
    ScriptedExchange exchange;
    AnswerRouterShows(exchange);
    exchange.failOn("show dhcps lan0\r");

    EXPECT_EQ(LoadFromDevice(RouterArea(), kModeDialup, exchange), 0);

    // The failing command is sent and nothing after it, so the log holds the first four shows.
    EXPECT_EQ(exchange.sent(), std::vector<std::string>(kRouterShows.begin(), kRouterShows.begin() + 4));
    EXPECT_EQ(workRecord().main.router.routerName, "unchanged")
        << "workRecord is not touched by a failed load";
}

// Loads the scripted device in `mode` and applies the changes to workRecord.
ScriptedExchange LoadedDevice(int mode, const Values& changes) {
    // The load clears the exchange's log, so after a store sent() lists only that store's
    // commands.
    ScriptedExchange exchange;
    AnswerRouterShows(exchange);
    testing::LoadArea(RouterArea(), exchange, mode);
    testing::SetWork(RouterArea(), changes);
    return exchange;
}

// Changes of the rows every mode stores, and the commands they give (15 restart-marked).
const Values kCommonChanges = {
    {"etherMode", "4"},
    {"essId", "NEWNET"},
    {"channel", "3"},
    {"rtsThreshold", "3000"},
    {"fragmentThreshold", "256"},
    {"macFilter", "0"},
    {"wepActive", "0"},
    {"wepKeyNumber", "3"},
    {"wepKey[0]", ""},
    {"wepKey[2]", "12345"},
    {"dhcps[0].active", "0"},
    {"dhcps[0].rangeStart", "192.168.0.50"},
    {"dhcps[0].rangeEnd", "192.168.0.200"},
    {"dhcps[0].leaseTime", "48"},
    {"dhcps[0].domainName", "home.example"},
    {"dhcps[0].dnsAddress", "192.168.0.1"},
    {"dhcps[0].defaultAddress", ""},
    {"dhcps[1].active", "1"},
    {"dhcps[1].rangeStart", "10.0.0.2"},
    {"dhcps[1].rangeEnd", "10.0.0.99"},
    {"dhcps[1].leaseTime", "999999"},
    {"dhcps[1].domainName", "lan1.example"},
    {"dhcps[1].dnsAddress", ""},
    {"dhcps[1].defaultAddress", "10.0.0.1"},
    {"dnsForwarding", "0"},
    {"syslogActive", "0"},
    {"syslogDebug", "1"},
    {"syslogInfo", "0"},
    {"syslogNotice", "0"},
    {"syslogAddress", ""},
    {"syslogFacility", "23"},
};
// Restarts counted by the 31 commands that kCommonChanges gives, one per change: 25 in
// kEtherToDnsForwarding and 6 in kSyslog.
constexpr int kCommonRestarts = 15;

// Commands of kCommonChanges in the order the store sends them. An empty text still sends its
// command, ending in a space before the carriage return.
const std::vector<std::string> kEtherToDnsForwarding = {
    "ether mode 10_full\r",
    "wireless ess_id NEWNET\r",
    "wireless chanel 3\r",
    "wireless rts 3000\r",
    "wireless flagm 256\r",
    "wireless mac_filter disable\r",
    "wireless security active disable\r",
    "wireless security number 3\r",
    "wireless security key 0 \r",
    "wireless security key 2 12345\r",
    "dhcps active lan0 disable\r",
    "dhcps range_address 0 lan0 192.168.0.50\r",
    "dhcps range_address 1 lan0 192.168.0.200\r",
    "dhcps lease_time lan0 48\r",
    "dhcps domain_name lan0 home.example\r",
    "dhcps dns_address 0 lan0 192.168.0.1\r",
    "dhcps default_address lan0 \r",
    "dhcps active lan1 enable\r",
    "dhcps range_address 0 lan1 10.0.0.2\r",
    "dhcps range_address 1 lan1 10.0.0.99\r",
    "dhcps lease_time lan1 999999\r",
    "dhcps domain_name lan1 lan1.example\r",
    "dhcps dns_address 0 lan1 \r",
    "dhcps default_address lan1 10.0.0.1\r",
    "dns forwarding disable\r",
};

// Sent last in every mode, after any DNS server commands.
const std::vector<std::string> kSyslog = {
    "syslog active disable\r", "syslog debug enable\r", "syslog info disable\r",
    "syslog notice disable\r", "syslog address \r",     "syslog facility 23\r",
};

// A local case type, separate from testing::StoreCase.
struct StoreCase {
    int mode;
    Values changes;                       // the mode's own fields and fields of other modes (never sent)
    std::vector<std::string> firstBlock;  // what the mode's first block sends
    std::vector<std::string> dnsServers;  // access point only
    int restarts;                         // of the first block
};

TEST(RouterArea, StoreSendsTheChangedRowsOfTheModeInOrder) {
    const StoreCase cases[] = {
        {kModeAccessPoint,
         {{"lan0Mask", "16"},
          {"routerName", "ap"},
          {"defaultGateway", ""},
          {"dnsServer[0]", "8.8.8.8"},
          {"dnsServer[1]", "8.8.4.4"},
          {"nat", "0"},
          {"lan1Address", "10.1.1.1"},
          {"beep", "0"}},
         {"router address lan0 192.168.0.1/16\r", "router name ap\r", "router default_route gateway \r"},
         {"dns dns_address 0 8.8.8.8\r", "dns dns_address 1 8.8.4.4\r"},
         1},
        {kModeBroadband,
         {{"lan0Address", "192.168.1.1"},
          {"routerName", "bb"},
          {"ipFilter", "0"},
          {"nat", "0"},
          {"masqActive", "0"},
          {"masqAddress", "203.0.113.5"},
          {"defaultGateway", "1.1.1.1"},
          {"routerAction", "0"},
          {"switchMode", "0"},
          {"lan1Mask", "8"},
          {"dnsServer[0]", "8.8.8.8"}},
         {"router address lan0 192.168.1.1/24\r", "router name bb\r", "router ip_filter disable\r",
          "router nat disable\r", "router ip_masq active disable\r", "router ip_masq address 203.0.113.5\r"},
         {},
         1},
        {kModeDialup,
         {{"lan0Mask", "25"},
          {"lan1Address", "10.1.1.1"},
          {"routerName", ""},
          {"ipFilter", "0"},
          {"routerAction", "0"},
          {"nat", "0"},
          {"masqActive", "0"},
          {"masqAddress", "203.0.113.5"},
          {"switchMode", "0"},
          {"beep", "0"},
          {"defaultGateway", "1.1.1.1"},
          {"dnsServer[1]", "8.8.4.4"}},
         {"router address lan0 192.168.0.1/25\r", "router address lan1 10.1.1.1/16\r", "router name \r",
          "router ip_filter disable\r", "router action bridge\r", "router nat disable\r",
          "router ip_masq active disable\r", "router ip_masq address 203.0.113.5\r", "router switch bod\r",
          "router beep disable\r"},
         {},
         2},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        // The common changes go into every case, and a mode's own changes are added beside them.
        Values changes = kCommonChanges;
        changes.insert(c.changes.begin(), c.changes.end());
        ScriptedExchange exchange = LoadedDevice(c.mode, changes);
        RunState state;
        // Starts at 1 so the test can see that only a dialup store of routerAction 0 brings it to
        // 0.
        state.routerActionIsRouter = 1;

        EXPECT_EQ(StoreToDevice(RouterArea(), c.mode, exchange, state), 1);

        std::vector<std::string> expected = c.firstBlock;
        expected.insert(expected.end(), kEtherToDnsForwarding.begin(), kEtherToDnsForwarding.end());
        expected.insert(expected.end(), c.dnsServers.begin(), c.dnsServers.end());
        expected.insert(expected.end(), kSyslog.begin(), kSyslog.end());
        // The full order is the mode's first block, the common rows, the access point's DNS
        // servers, then syslog.
        EXPECT_EQ(exchange.sent(), expected);
        for (const auto& call : exchange.calls()) {
            EXPECT_EQ(call.timeoutMs, 10000u);
            EXPECT_EQ(call.expectCode, 5u);
        }
        // Restarts are counted across the whole store: the first block's plus the 15 from the
        // common commands.
        EXPECT_EQ(state.restartCount, c.restarts + kCommonRestarts);
        EXPECT_EQ(state.settingsChanged, 0) << "raising settingsChanged is the sheet's";
        // Only dialup mode stores routerAction, and its change to 0 clears the flag; other modes
        // leave the preset 1.
        EXPECT_EQ(state.routerActionIsRouter, c.mode == kModeDialup ? 0 : 1);
    }
}

// With no change the store sends nothing and returns 2, which is distinct from 1 for sent commands
// and 0 for a failure.
TEST(RouterArea, NothingChangedSendsNothing) {
    for (const int mode : {kModeAccessPoint, kModeBroadband, kModeDialup}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        ScriptedExchange exchange = LoadedDevice(mode, {});
        RunState state;
        EXPECT_EQ(StoreToDevice(RouterArea(), mode, exchange, state), 2);
        EXPECT_TRUE(exchange.sent().empty());
        EXPECT_EQ(state.restartCount, 0);
    }
}

// In dialup mode these changes give address, nat, beep and ess_id commands in that order. Failing
// on nat leaves beep and ess_id unsent.
TEST(RouterArea, StoreStopsAtTheFirstFailingCommand) {
    ScriptedExchange exchange =
        LoadedDevice(kModeDialup, {{"lan0Mask", "16"}, {"nat", "0"}, {"beep", "0"}, {"essId", "later"}});
    exchange.failOn("router nat disable\r");
    RunState state;

    EXPECT_EQ(StoreToDevice(RouterArea(), kModeDialup, exchange, state), 0);

    EXPECT_EQ(exchange.sent(),
              (std::vector<std::string>{"router address lan0 192.168.0.1/16\r", "router nat disable\r"}));
    EXPECT_EQ(state.restartCount, 1) << "the restart of the command sent before the failure stays counted";
}

TEST(RouterArea, ACommandMustFitTheCommandBuffer) {
    // "router name " + name + "\r": 519 bytes fit the 520-byte buffer with its NUL, 520 do not.
    const struct {
        std::size_t nameLength;
        int result;
        std::size_t sent;
    } cases[] = {{506, 1, 2}, {507, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nameLength);
        // With 506 name characters the command is 12 + 506 + 1 = 519 bytes and is sent, followed
        // by the nat command. With 507 it is 520 bytes and the store fails before sending
        // anything.
        ScriptedExchange exchange =
            LoadedDevice(kModeBroadband, {{"routerName", std::string(c.nameLength, 'n')}, {"nat", "0"}});
        RunState state;
        EXPECT_EQ(StoreToDevice(RouterArea(), kModeBroadband, exchange, state), c.result);
        ASSERT_EQ(exchange.sent().size(), c.sent) << "a command too long is a failure, nothing is cut";
        if (c.sent > 0) {
            EXPECT_EQ(exchange.sent()[0].size(), 519u);
        }
    }
}

// Each change is tried alone in broadband mode, and any one of them fails the store before a
// command is sent.
TEST(RouterArea, RefusesWhatCannotFormOneCommand) {
    const Values cases[] = {
        {{"routerName", "x\rrouter nat enable"}},  // a line end would add a second command
        {{"essId", "net\n"}},
        {{"dhcps[0].domainName", "a\tb"}},
        {{"etherMode", "5"}},  // a choice without a command
        {{"ipFilter", "2"}},
    };
    for (const Values& changes : cases) {
        SCOPED_TRACE(changes.begin()->first);
        ScriptedExchange exchange = LoadedDevice(kModeBroadband, changes);
        RunState state;
        EXPECT_EQ(StoreToDevice(RouterArea(), kModeBroadband, exchange, state), 0);
        // The refusal comes before sending, so no part of the bad value reaches the device.
        EXPECT_TRUE(exchange.sent().empty());
    }
}

// A number the device reports beyond its field's width is held as read, not cut to it: the 8-bit channel
// 267 is not channel 11, so choosing 11 is a change that is sent.
TEST(RouterArea, NumbersBeyondTheirWidthAreHeldAsRead) {
    ScriptedExchange exchange = LoadedDevice(kModeDialup, {});
    const Field channel = RouterFieldsByName().at("channel");
    // Both records hold 267, so they compare equal and the first store sends nothing, returning 2.
    channel.setNumber(deviceRecord(), 256 + 11);
    channel.setNumber(workRecord(), 256 + 11);
    RunState state;
    EXPECT_EQ(StoreToDevice(RouterArea(), kModeDialup, exchange, state), 2);
    // Now 11 differs from the held 267, so the second store sends the channel. sent() lists only
    // that command because the first store sent nothing.
    channel.setNumber(workRecord(), 11);
    EXPECT_EQ(StoreToDevice(RouterArea(), kModeDialup, exchange, state), 1);
    EXPECT_EQ(exchange.sent(), std::vector<std::string>{"wireless chanel 11\r"});
}

// A dialup store of routerAction 0 clears routerActionIsRouter, and RouterSheetTitle then gives
// the title in which LAN sits under lan0.
TEST(RouterArea, RouterActionPicksTheDialupTitleOfTheNextOpening) {
    ScriptedExchange exchange = LoadedDevice(kModeDialup, {{"routerAction", "0"}});
    RunState state;
    state.routerActionIsRouter = 1;
    ASSERT_EQ(StoreToDevice(RouterArea(), kModeDialup, exchange, state), 1);
    EXPECT_EQ(RouterSheetTitle(kModeDialup, state.routerActionIsRouter),
              "ルータ設定 (wan0 → ISDN，lan0 → 無線LAN/LAN/USB-LAN，lan1 → 無効)");

    // Making deviceRecord equal to workRecord counts the first store as done. The second store
    // then sees only routerAction going back to 1, which sets the flag again and moves LAN to lan1
    // in the title.
    deviceRecord() = workRecord();
    workRecord().main.router.routerAction = 1;
    ASSERT_EQ(StoreToDevice(RouterArea(), kModeDialup, exchange, state), 1);
    EXPECT_EQ(RouterSheetTitle(kModeDialup, state.routerActionIsRouter),
              "ルータ設定 (wan0 → ISDN，lan0 → 無線LAN/USB-LAN，lan1 → LAN)");
}

}  // namespace
}  // namespace kvx::settings
