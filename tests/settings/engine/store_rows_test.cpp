// Store rows beyond one command per field: a bit set sent as one command per bit, and rule commands whose
// unchanged values are sent as "nc".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_exchange.h"
#include "settings/areas/record_parts.h"
#include "settings/engine/area_table.h"
#include "settings/engine/command_format.h"
#include "settings/engine/load_store.h"

namespace kvx::settings {
namespace {

using testing::ScriptedExchange;

// Any members of the record serve; these are a bit set and three small numbers.
const Field kBits = MemberField("bits", &SettingsRecord::main, &MainPart::router, &RouterRecord::channel);
const Field kFirst = MemberField("first", &SettingsRecord::main, &MainPart::router, &RouterRecord::nat);
const Field kSecond = MemberField("second", &SettingsRecord::main, &MainPart::router, &RouterRecord::beep);
const Field kName = MemberField("name", &SettingsRecord::main, &MainPart::router, &RouterRecord::routerName);

const std::vector<std::string> kPrefixes = {"side add", "side request", "side del"};

AreaTable Table(std::vector<StoreRow> rows) { return {"test", RecordPart::kMain, {}, std::move(rows)}; }

std::vector<std::string> Stored(const AreaTable& table, int* result = nullptr) {
    ScriptedExchange exchange;
    RunState state;
    const int outcome = StoreToDevice(table, 0, exchange, state);
    if (result) *result = outcome;
    return exchange.sent();
}

TEST(BitCommands, AnyChangedBitSendsEveryBitInOrder) {
    const AreaTable table = Table({BitCommands(kBits, kPrefixes, {"reject", "auto"})});
    const struct {
        int device, work;
        std::vector<std::string> sent;
    } cases[] = {
        {7, 5, {"side add auto\r", "side request reject\r", "side del auto\r"}},
        {0, 4, {"side add reject\r", "side request reject\r", "side del auto\r"}},
        {6, 1, {"side add auto\r", "side request reject\r", "side del reject\r"}},
        {3, 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.device) + " -> " + std::to_string(c.work));
        deviceRecord() = {};
        workRecord() = {};
        kBits.setNumber(deviceRecord(), c.device);
        kBits.setNumber(workRecord(), c.work);
        int result = 0;
        EXPECT_EQ(Stored(table, &result), c.sent);
        EXPECT_EQ(result, c.sent.empty() ? 2 : 1);
    }
}

TEST(BitCommands, AFailingBitCommandStopsTheStore) {
    const AreaTable table =
        Table({BitCommands(kBits, kPrefixes, {"reject", "auto"}), Switch("after", kFirst)});
    deviceRecord() = {};
    workRecord() = {};
    kBits.setNumber(workRecord(), 7);
    kFirst.setNumber(workRecord(), 1);
    ScriptedExchange exchange;
    exchange.failOn("side request auto\r");
    RunState state;
    EXPECT_EQ(StoreToDevice(table, 0, exchange, state), 0);
    EXPECT_EQ(exchange.sent(), (std::vector<std::string>{"side add auto\r", "side request auto\r"}));
}

// What the device accepted before a failure waits in its working configuration: it counts as a change to
// commit or revert, and each restart-marked row any of whose commands went through counts toward the restart.
TEST(FailedStore, CountsTheCommandsTheDeviceAcceptedBeforeIt) {
    const AreaTable table =
        Table({Switch("first", kFirst).restarts(),
               BitCommands(kBits, kPrefixes, {"reject", "auto"}).restarts(), Switch("second", kSecond)});
    deviceRecord() = {};
    workRecord() = {};
    kFirst.setNumber(workRecord(), 1);
    kBits.setNumber(workRecord(), 7);
    kSecond.setNumber(workRecord(), 1);
    const struct {
        int failAt;  // the failing command (1-based), 0 none
        int result, settingsChanged, restartCount;
    } cases[] = {
        {1, 0, 0, 0},  // nothing accepted
        {2, 0, 1, 1},  // the restart-marked switch accepted
        {3, 0, 1, 2},  // the bit row's first bit accepted: its restart counts too
        {5, 0, 1, 2},  // everything but the last, unmarked row
        {0, 1, 0, 2},  // a store that ends normally leaves settingsChanged to the caller
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("failing command " + std::to_string(c.failAt));
        ScriptedExchange exchange;
        if (c.failAt > 0) exchange.failAt(c.failAt);
        RunState state;
        EXPECT_EQ(StoreToDevice(table, 0, exchange, state), c.result);
        EXPECT_EQ(state.settingsChanged, c.settingsChanged);
        EXPECT_EQ(state.restartCount, c.restartCount);
        EXPECT_EQ(exchange.sent().size(), c.failAt > 0 ? static_cast<std::size_t>(c.failAt) : 5U);
    }
}

TEST(WordsCommand, UnchangedValuesAreSentAsNc) {
    const std::vector<std::vector<std::string>> words = {{}, {"zero", "one", "two"}, {"off", "on"}};
    const AreaTable table = Table({WordsCommand("rule %s %w %w\r", {kName, kFirst, kSecond}, words)});
    const struct {
        const char* name;
        int first, second;
        std::vector<std::string> sent;
    } cases[] = {
        {"", 2, 0, {"rule  two nc\r"}},
        {"", 0, 1, {"rule  nc on\r"}},
        {"x", 0, 0, {"rule x nc nc\r"}},
        {"", 1, 1, {"rule  one on\r"}},
        {"", 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.first) + " " + std::to_string(c.second));
        deviceRecord() = {};
        workRecord() = {};
        kName.setText(workRecord(), c.name);
        kFirst.setNumber(workRecord(), c.first);
        kSecond.setNumber(workRecord(), c.second);
        EXPECT_EQ(Stored(table), c.sent);
    }
}

TEST(WordsCommand, AValueWithoutAWordIsNotSent) {
    const AreaTable table = Table({WordsCommand("rule %w\r", {kFirst}, {{"zero", "one"}})});
    deviceRecord() = {};
    workRecord() = {};
    kFirst.setNumber(workRecord(), 2);
    int result = 0;
    EXPECT_TRUE(Stored(table, &result).empty());
    EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace kvx::settings
