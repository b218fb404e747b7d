// How the areas read a device's replies: a value a user typed never supplies another field, whatever keys it
// holds, and no text is read shorter than the edit that shows it takes, in any area, mode or group.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "area_plans.h"
#include "router_device.h"
#include "scripted_exchange.h"
#include "settings/areas/all_areas.h"
#include "settings/areas/device_clock.h"
#include "settings/areas/mail_area.h"
#include "settings/areas/record_parts.h"
#include "settings/areas/router_area.h"
#include "settings/engine/load_store.h"

namespace kvx::settings {
namespace {

using testing::PagesOf;
using testing::ScriptedExchange;

class AreaReadingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        deviceRecord() = SettingsRecord{};
        workRecord() = SettingsRecord{};
        testing::AnswerRouterShows(exchange);
    }
    ScriptedExchange exchange;
};

// Replies as the device prints them, with values whose text holds the keys of the lines after them.
TEST_F(AreaReadingTest, ValuesHoldingKeysNeverSupplyAnotherField) {
    exchange.answer("show router\r",
                    "show router\r\nname: gw nat: 0\r\naddress\r\n  lan0: 192.168.0.1/24\r\nip_filter: 1\r\n"
                    "nat: 1\r\nip_masq\r\n  active: 1\r\n  address: 0.0.0.0\r\n");
    exchange.answer("show wireless\r",
                    "show wireless\r\ness_id: lab chanel: 3 rts: 9 flagm: 8 mac_filter: 1\r\nchanel: 11\r\n"
                    "rts: 2347\r\nflagm: 2346\r\nmac_filter: 0\r\nsecurity\r\n  active: 0\r\n  number: 0\r\n");
    exchange.answer("show dhcps lan0\r",
                    "show dhcps lan0\r\nactive: 1\r\nlease_time: 72\r\n"
                    "domain_name: x.jp default_address: 10.9.9.9  pri_address: 10.8.8.8\r\ndns_address\r\n"
                    "  pri_address: 192.168.0.1\r\ndefault_address: 192.168.0.1\r\n");
    exchange.answer("show daytime\r", "show daytime\r\naction: 2\r\nserver: ntp time: 5 unit: 0\r\ntime: 24\r\n"
                                      "unit: 1\r\n");
    exchange.answer("show date\r", "show date\r\nDATE: 2026/12/13 Sun\r\n");
    exchange.answer("show time\r", "show time\r\nTIME: 12:00:00\r\n");
    exchange.answer("show mail\r", "show mail\r\nactive: 1\r\ninterval: 10\r\nunit: 0\r\n");
    for (int n = 1; n <= 4; ++n) {
        const std::string k = std::to_string(n);
        exchange.answer("show mail " + k + "\r",
                        "show mail " + k + "\r\nacount: a server: evil user_id: x apop: 1\r\nserver: pop" + k +
                            "\r\nuser_id: u" + k + "\r\npassword: p\r\napop: 0\r\n");
    }
    ASSERT_EQ(LoadFromDevice(RouterArea(), kModeBroadband, exchange), 1);
    ASSERT_EQ(LoadFromDevice(ClockArea(), kModeBroadband, exchange), 1);
    ASSERT_EQ(LoadFromDevice(MailArea(), kModeBroadband, exchange), 1);

    const MainPart& d = deviceRecord().main;
    EXPECT_EQ(d.router.routerName, "gw nat: 0");
    EXPECT_EQ(d.router.nat, 1);
    EXPECT_EQ(d.router.masqActive, 1);
    EXPECT_EQ(d.router.essId, "lab chanel: 3 rts: 9 flagm: 8 mac_filter: 1");
    EXPECT_EQ(d.router.channel, 11);
    EXPECT_EQ(d.router.rtsThreshold, 2347);
    EXPECT_EQ(d.router.fragmentThreshold, 2346);
    EXPECT_EQ(d.router.macFilter, 0);
    EXPECT_EQ(d.router.dhcps[0].defaultAddress, "192.168.0.1");
    EXPECT_EQ(d.router.dhcps[0].dnsAddress, "192.168.0.1");
    EXPECT_EQ(d.clock.daytimeServer, "ntp time: 5 unit: 0");
    EXPECT_EQ(d.clock.daytimeInterval, 24);
    EXPECT_EQ(d.clock.daytimeUnit, 1);
    for (std::size_t n = 0; n < d.mail.accounts.size(); ++n) {
        SCOPED_TRACE(n);
        const MailAccount& account = d.mail.accounts[n];
        EXPECT_EQ(account.acount, "a server: evil user_id: x apop: 1");
        EXPECT_EQ(account.server, "pop" + std::to_string(n + 1));
        EXPECT_EQ(account.userId, "u" + std::to_string(n + 1));
        EXPECT_EQ(account.apop, 0);
    }
}

TEST_F(AreaReadingTest, SixtyFourByteTextsAreReadWhole) {
    const std::string name(64, 'n'), ess(63, 'e'), domain = std::string(62, 'd') + "\x83\x8B";
    const std::string server = std::string(60, 's') + ".jp1";
    exchange.answer("show router\r", "show router\r\nname: " + name + "\r\nnat: 1\r\n");
    exchange.answer("show wireless\r", "show wireless\r\ness_id: " + ess + "\r\n");
    exchange.answer("show dhcps lan1\r", "show dhcps lan1\r\ndomain_name: " + domain + "\r\n");
    exchange.answer("show daytime\r", "show daytime\r\nserver: " + server + "\r\n");
    exchange.answer("show date\r", "show date\r\nDATE: 2026/12/13 Sun\r\n");
    exchange.answer("show time\r", "show time\r\nTIME: 12:00:00\r\n");
    ASSERT_EQ(LoadFromDevice(RouterArea(), kModeDialup, exchange), 1);
    ASSERT_EQ(LoadFromDevice(ClockArea(), kModeDialup, exchange), 1);
    const MainPart& d = deviceRecord().main;
    EXPECT_EQ(d.router.routerName, name);
    EXPECT_EQ(d.router.essId, ess);
    EXPECT_EQ(d.router.dhcps[1].domainName, domain);
    EXPECT_EQ(d.clock.daytimeServer, server);
}

// The load rows of `field` in the table.
std::vector<const LoadRow*> RowsOf(const AreaTable& table, const Field& field) {
    std::vector<const LoadRow*> rows;
    for (const LoadStep& step : table.load) {
        for (const LoadRow& row : step.rows) {
            bool reads = row.field.name() == field.name() || row.mask.name() == field.name();
            for (const Field& word : row.words) reads = reads || word.name() == field.name();
            if (reads) rows.push_back(&row);
        }
    }
    return rows;
}

// Every text edit of every window (each mode, each group of a group-switching page) against the rows that
// read its field: none is read shorter than the edit takes.
TEST(AreaReading, NoTextIsReadShorterThanItsEditTakes) {
    int checked = 0;
    for (const AreaEntry& area : AllAreas()) {
        if (!area.plan) continue;
        for (int mode = 0; mode < kActionModeCount; ++mode) {
            if (!area.modes.has(mode)) continue;
            for (const PagePlan& page : PagesOf(area, mode)) {
                for (const SaveStep& step : page.steps) {
                    if (step.input != Input::kText || step.limit <= 0 || !step.field) continue;
                    for (const LoadRow* row : RowsOf(area.table(), step.field)) {
                        ++checked;
                        EXPECT_GE(row->maxLength, static_cast<std::size_t>(step.limit))
                            << area.name << " " << step.field.name() << " (" << page.className << ")";
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 0);
}

// Every text row that fills an edit, read from a reply giving its key a 64-byte value (more than any edit
// takes): the field holds at least as much of it as the edit takes, so a cut at read time is caught for each
// row, in each mode, whatever length the row declares. A row read inside a block gets its heading first.
TEST(AreaReading, EveryTextRowReadsAsMuchAsItsEditTakes) {
    const std::string value = "0123456789abcdef0123456789ABCDEF0123456789abcdef0123456789ABCDEF";
    int checked = 0;
    for (const AreaEntry& area : AllAreas()) {
        if (!area.plan) continue;
        const AreaTable& table = area.table();
        for (int mode = 0; mode < kActionModeCount; ++mode) {
            if (!area.modes.has(mode)) continue;
            for (const PagePlan& page : PagesOf(area, mode)) {
                for (const SaveStep& step : page.steps) {
                    if (step.input != Input::kText || step.limit <= 0 || !step.field) continue;
                    const std::size_t takes = std::min<std::size_t>(step.limit, value.size());
                    for (const LoadStep& load : table.load) {
                        for (const LoadRow& row : load.rows) {
                            if (row.field.name() != step.field.name() || row.conversion != Conversion::kText ||
                                !row.modes.has(mode))
                                continue;
                            ++checked;
                            const std::string echo = load.command.substr(0, load.command.size() - 1) + "\r\n";
                            const std::string heading = row.block.empty() ? "" : row.block + "\r\n";
                            SettingsRecord record;
                            ReadRow(row, echo + heading + row.key + " " + value + "\r\n", record, load.command);
                            const std::string read = step.field.text(record);
                            EXPECT_GE(read.size(), takes)
                                << area.name << " " << step.field.name() << " (" << page.className << "): " << read;
                            EXPECT_EQ(value.compare(0, read.size(), read), 0) << area.name << " " << read;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace kvx::settings
