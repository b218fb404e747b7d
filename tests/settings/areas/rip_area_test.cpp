// RIP without a window: each interface's values read inside its own block of "show rip" (a heading at the
// start of a line, up to the next heading), and the store's commands in interface order.
#include "settings/areas/rip_area.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "scripted_exchange.h"
#include "settings/areas/record_parts.h"
#include "settings/engine/load_store.h"
#include "settings/engine/run_state.h"

namespace kvx::settings {
namespace {

using ::testing::ElementsAre;
using testing::ScriptedExchange;

// One interface's RIP values as the load leaves them in workRecord.
struct Interface {
    std::int64_t control;
    std::int64_t security;
    std::string key;
};

// Loads RIP alone in broadband mode from a device whose reply to "show rip\r" echoes the command
// and then gives body. It returns the three interfaces from workRecord, where the load copies
// them. Index 0 is lan0, 1 is lan1 and 2 is wan0, whatever order the blocks come in.
std::array<Interface, 3> Loaded(const std::string& body) {
    deviceRecord() = SettingsRecord{};
    workRecord() = SettingsRecord{};
    ScriptedExchange exchange;
    exchange.answer("show rip\r", "show rip\r\n" + body);
    // EXPECT rather than ASSERT, so a failed load still returns what workRecord holds and the
    // value checks report too.
    EXPECT_EQ(LoadFromDevice(RipArea(), kModeBroadband, exchange), 1);
    std::array<Interface, 3> loaded;
    for (std::size_t n = 0; n < 3; ++n) {
        const RipInterface& rip = workRecord().main.rip[n];
        loaded[n] = {rip.control, rip.security, rip.key};
    }
    return loaded;
}

TEST(RipArea, EachInterfaceIsReadInsideItsOwnBlock) {
    const struct {
        const char* name;
        std::string body;
        std::array<Interface, 3> expected;
    } cases[] = {
        {"plain",
         "lan0\r\n  control: 1\r\n  security: 0\r\n  key: \r\n"
         "lan1\r\n  control: 2\r\n  security: 1\r\n  key: lan1key\r\n"
         "wan0\r\n  control: 4\r\n  security: 1\r\n  key: wan0key\r\n",
         {{{1, 0, ""}, {2, 1, "lan1key"}, {4, 1, "wan0key"}}}},
        // A lan0 key holding "wan0" and "lan1" must not be taken for a heading.
        {"heading words inside a value",
         "lan0\r\n  control: 3\r\n  security: 1\r\n  key: wan0lan1\r\n"
         "lan1\r\n  control: 0\r\n  security: 0\r\n  key: \r\n"
         "wan0\r\n  control: 2\r\n  security: 0\r\n  key: w\r\n",
         {{{3, 1, "wan0lan1"}, {0, 0, ""}, {2, 0, "w"}}}},
        // A block without a key line has no key; it does not take the next block's.
        {"missing key line",
         "lan0\r\n  control: 1\r\n  security: 1\r\n"
         "lan1\r\n  control: 1\r\n  security: 1\r\n  key: next\r\n"
         "wan0\r\n  control: 1\r\n  security: 0\r\n  key: \r\n",
         {{{1, 1, ""}, {1, 1, "next"}, {1, 0, ""}}}},
        {"blocks in another order",
         "wan0\r\n  control: 4\r\n  security: 0\r\n  key: w\r\n"
         "lan1\r\n  control: 2\r\n  security: 0\r\n  key: l1\r\n"
         "lan0\r\n  control: 1\r\n  security: 1\r\n  key: l0\r\n",
         {{{1, 1, "l0"}, {2, 0, "l1"}, {4, 0, "w"}}}},
    };
    // Each case reloads from cleared records, so no value carries over from the previous body.
    for (const auto& c : cases) {
        const auto loaded = Loaded(c.body);
        for (std::size_t n = 0; n < 3; ++n) {
            EXPECT_EQ(loaded[n].control, c.expected[n].control) << c.name << " " << n;
            EXPECT_EQ(loaded[n].security, c.expected[n].security) << c.name << " " << n;
            EXPECT_EQ(loaded[n].key, c.expected[n].key) << c.name << " " << n;
        }
    }
}

// Changes are made out of order, yet the commands come interface by interface (lan0, lan1, wan0),
// with control before key within each. Only changed values are sent: control 3 as cmprip2, control
// 4 as static and security 1 as enable.
TEST(RipArea, StoreSendsInterfaceByInterfaceInItsOrder) {
    Loaded(
        "lan0\r\n  control: 1\r\n  security: 0\r\n  key: \r\n"
        "lan1\r\n  control: 0\r\n  security: 0\r\n  key: \r\n"
        "wan0\r\n  control: 0\r\n  security: 0\r\n  key: \r\n");
    auto& rip = workRecord().main.rip;
    rip[2].key = "secret";
    rip[0].control = 3;
    rip[1].security = 1;
    rip[2].control = 4;
    rip[0].key = "k0";
    // A new exchange, so setCommands holds only this store's commands.
    ScriptedExchange exchange;
    RunState state;
    EXPECT_EQ(StoreToDevice(RipArea(), kModeBroadband, exchange, state), 1);
    EXPECT_THAT(exchange.setCommands(),
                ElementsAre("rip control lan0 cmprip2\r", "rip key lan0 k0\r", "rip security lan1 enable\r",
                            "rip control wan0 static\r", "rip key wan0 secret\r"));
    // None of these RIP commands counts a restart.
    EXPECT_EQ(state.restartCount, 0);
}

// In broadband mode the title also names what each interface stands for, while in TA mode it is
// plain. Dialup mode's help base is 23.
TEST(RipArea, TitleFollowsTheOperatingArea) {
    EXPECT_EQ(RipDialog(kModeBroadband, 0).title,
              "ルーティング設定 (wan0 → LAN，lan0 → 無線LAN/USB-LAN，lan1 → 無効)");
    EXPECT_EQ(RipDialog(kModeTa, 0).title, "ルーティング設定");
    EXPECT_EQ(RipDialog(kModeDialup, 0).helpBase, 23);
}

}  // namespace
}  // namespace kvx::settings
