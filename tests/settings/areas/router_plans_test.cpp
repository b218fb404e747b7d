// The router sheets' page plans: titles, pages and help contexts per mode, and SavePage run without windows
// (rules and messages in page order, the stop at the first failure, the DHCP group switch).
#include "settings/areas/router_plans.h"

#include <gtest/gtest.h>

#include "settings/areas/port_mapping_titles.h"
#include "settings/areas/record_parts.h"
#include "settings/engine/item_lists.h"

namespace kvx::settings {
namespace {

// Lists the sheet's page class names in page order, so a whole page list is compared with one
// EXPECT_EQ.
std::vector<std::string> ClassNames(const SheetPlan& sheet) {
    std::vector<std::string> names;
    for (const PagePlan& page : sheet.pages) names.push_back(page.className);
    return names;
}

// Returns the page with this class name; when none matches it records a non-fatal failure and
// returns a static default plan, so the caller keeps running against an empty page instead of a
// dangling reference.
const PagePlan& Page(const SheetPlan& sheet, const std::string& className) {
    for (const PagePlan& page : sheet.pages) {
        if (page.className == className) return page;
    }
    static const PagePlan none;
    ADD_FAILURE() << "no page " << className;
    return none;
}

// Checks four mode and router-action pairs: the access point uses its own main and DNS pages, and
// in dial-up mode the router-action flag changes only the lan1 part of the title, not the pages.
TEST(RouterSheet, ClassTitleAndPagesPerMode) {
    const struct {
        int mode, routerActionIsRouter;
        std::string className, title;
        std::vector<std::string> pages;
    } cases[] = {
        {kModeAccessPoint,
         0,
         "CApRtSheet",
         "ルータ設定 (wan0 → 無効，lan0 → 無線LAN/LAN/USB-LAN，lan1 → 無効)",
         {"CApRtMain", "CRtEther", "CRtWireless", "CRtDhcp", "CApRtDns", "CRtSyslog"}},
        {kModeBroadband,
         1,
         "CBbRtSheet",
         "ルータ設定 (wan0 → LAN，lan0 → 無線LAN/USB-LAN，lan1 → 無効)",
         {"CBbRtMain", "CRtEther", "CRtWireless", "CRtDhcp", "CRtDns", "CRtSyslog"}},
        {kModeDialup,
         0,
         "CDpRtSheet",
         "ルータ設定 (wan0 → ISDN，lan0 → 無線LAN/LAN/USB-LAN，lan1 → 無効)",
         {"CDpRtMain", "CRtEther", "CRtWireless", "CRtDhcp", "CRtDns", "CRtSyslog"}},
        {kModeDialup,
         1,
         "CDpRtSheet",
         "ルータ設定 (wan0 → ISDN，lan0 → 無線LAN/USB-LAN，lan1 → LAN)",
         {"CDpRtMain", "CRtEther", "CRtWireless", "CRtDhcp", "CRtDns", "CRtSyslog"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const SheetPlan sheet = RouterSheet(c.mode, c.routerActionIsRouter);
        EXPECT_EQ(sheet.className, c.className);
        EXPECT_EQ(sheet.title, c.title);
        EXPECT_EQ(ClassNames(sheet), c.pages);
        // Page 0 gives help context 17 and page 5 gives 22 in every mode checked; index 6 is one
        // past the six pages.
        EXPECT_EQ(HelpContext(sheet, 0), 17);
        EXPECT_EQ(HelpContext(sheet, 5), 22);
        EXPECT_EQ(HelpContext(sheet, 6), 0) << "an index beyond the pages gives no help";
    }
    // TA mode has no router sheet pages at all.
    EXPECT_TRUE(RouterSheet(kModeTa, 0).pages.empty());
}

TEST(PortMappingTitles, SuffixByModeAndRouterAction) {
    EXPECT_EQ(TitleWithPortMapping("ルーティング設定", kModeBroadband, 0),
              "ルーティング設定 (wan0 → LAN，lan0 → 無線LAN/USB-LAN，lan1 → 無効)");
    EXPECT_EQ(TitleWithPortMapping("ＩＰフィルタ設定", kModeTa, 1), "ＩＰフィルタ設定")
        << "TA keeps its caption";
    // For the access point the suffix does not depend on the router action.
    EXPECT_EQ(PortMappingSuffix(kModeAccessPoint, 1), PortMappingSuffix(kModeAccessPoint, 0));
}

// Item i stands for prefix length i + 2, so the 29 items run from prefix 2 to prefix 30; for
// example item 22 is prefix 24, the mask 255.255.255.0.
TEST(ItemLists, NetmaskItemsStandForPrefixIndexPlusTwo) {
    const std::vector<std::string>& items = NetmaskItems();
    ASSERT_EQ(items.size(), 29u);
    EXPECT_EQ(items.front(), "2 (192.0.0.0)");
    EXPECT_EQ(items[1], "3 (224.0.0.0)");
    EXPECT_EQ(items[22], "24 (255.255.255.0)");
    EXPECT_EQ(items.back(), "30 (255.255.255.252)");
}

// Resets the shared work and device records before each test, since ApplyPageValues writes into
// workRecord() and those writes would otherwise carry into later tests.
class RouterPageSave : public ::testing::Test {
  protected:
    void SetUp() override {
        workRecord() = {};
        deviceRecord() = {};
    }
    const RouterRecord& work() const { return workRecord().main.router; }
};

TEST_F(RouterPageSave, StopsAtTheFirstFailingRuleWithItsMessage) {
    const PagePlan page = Page(RouterSheet(kModeBroadband, 0), "CBbRtMain");
    // A set of values that passes every rule; mask item 22 is saved as the prefix text "24" (22 +
    // 2).
    const PageValues valid = {{"lan0Address", "192.168.1.1"},
                              {"lan0Mask", 22},
                              {"routerName", "ルータ"},
                              {"ipFilter", 1},
                              {"nat", 1},
                              {"masqActive", 1},
                              {"masqAddress", "203.0.113.9"}};
    const struct {
        std::string widget;
        PageValue value;
        std::string message;
    } cases[] = {
        {"lan0Address", "192.168.1", "ルータのLAN0アドレスの入力に間違いがあります。"},
        {"routerName", "name\r\nrouter nat enable", "ルータ名の入力に間違いがあります。"},
        {"routerName", "\U0001F600", "ルータ名の入力に間違いがあります。"},
        {"masqAddress", "203.0.113", "ＩＰマスカレード用アドレスの入力に間違いがあります。"},
    };
    // Each case starts from an empty record and the valid values with one widget made bad, so
    // exactly one rule fails and the check names that widget and its message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        workRecord() = {};
        PageValues values = valid;
        values[c.widget] = c.value;
        const PageCheck check = ApplyPageValues(page, values, workRecord());
        EXPECT_EQ(check.errorCount, 1);
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(check.widget, c.widget);
    }
    // The values before the failing one stay copied, the ones after it are not.
    EXPECT_EQ(work().lan0Address, "192.168.1.1");
    // The record holds the last case's run, which failed at masqAddress.
    EXPECT_EQ(work().lan0Mask, "24");
    EXPECT_EQ(work().routerName, "\x83\x8B\x81\x5B\x83\x5E");
    EXPECT_EQ(work().masqActive, 1);
    EXPECT_EQ(work().masqAddress, "");

    // With every value valid nothing stops the copy, so masqAddress is saved too.
    workRecord() = {};
    EXPECT_EQ(ApplyPageValues(page, valid, workRecord()).errorCount, 0);
    EXPECT_EQ(work().masqAddress, "203.0.113.9");
}

TEST_F(RouterPageSave, DialupMainChecksBothLanAddressesInOrder) {
    const PagePlan page = Page(RouterSheet(kModeDialup, 0), "CDpRtMain");
    const PageCheck check = ApplyPageValues(
        page,
        {{"lan0Address", "10.0.0.1"}, {"lan1Address", "10.0.0"}, {"masqAddress", "x"}, {"routerAction", 1}},
        workRecord());
    // LAN0 passes and LAN1 fails, so the masqAddress "x" is never checked and the message is
    // LAN1's; routerAction, a later step, keeps its reset value 0.
    EXPECT_EQ(check.message, "ルータのLAN1アドレスの入力に間違いがあります。");
    EXPECT_EQ(work().routerAction, 0) << "routerAction follows the failing step";
}

// The cases accept RTS 0 and 3000 but not 3001, fragment 256 and 2346 but not 255 or empty text,
// and a WEP key of five characters, of 0x or 0X with ten hex digits, or empty; key messages count
// from 1 for wepKey[0].
TEST_F(RouterPageSave, WirelessThresholdsAndKeys) {
    const PagePlan page = Page(RouterSheet(kModeAccessPoint, 0), "CRtWireless");
    const struct {
        PageValues values;
        std::string message;  // empty: accepted
    } cases[] = {
        {{{"rtsThreshold", "3000"}, {"fragmentThreshold", "256"}}, ""},
        {{{"rtsThreshold", "0"}, {"fragmentThreshold", "2346"}}, ""},
        {{{"rtsThreshold", "3001"}}, "ＲＴＳ機能の入力に間違いがあります。"},
        {{{"fragmentThreshold", "255"}}, "フラグメンテーション機能の入力に間違いがあります。"},
        {{{"fragmentThreshold", ""}}, "フラグメンテーション機能の入力に間違いがあります。"},
        {{{"wepKey[0]", "abcde"},
          {"wepKey[1]", "0x0123456789"},
          {"wepKey[2]", "0XabcdefABCD"},
          {"wepKey[3]", ""}},
         ""},
        {{{"wepKey[0]", "abcdef"}}, "暗号キー１の入力に間違いがあります。"},
        {{{"wepKey[1]", "0x012345678"}}, "暗号キー２の入力に間違いがあります。"},
        {{{"wepKey[3]", "ab\rde"}}, "暗号キー４の入力に間違いがあります。"},
    };
    // The record is not reset between cases; only the message is compared, and an empty message
    // means the values were accepted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(ApplyPageValues(page, c.values, workRecord()).message, c.message);
    }
    // Control values are converted when saved: channel item 10 becomes channel 11, and the
    // threshold text "0042" is read as the number 42.
    ApplyPageValues(page, {{"channel", 10}, {"wepKeyNumber", 3}, {"rtsThreshold", "0042"}}, workRecord());
    EXPECT_EQ(work().channel, 11) << "channel = index + 1";
    EXPECT_EQ(work().wepKeyNumber, 3);
    EXPECT_EQ(work().rtsThreshold, 42);
}

TEST_F(RouterPageSave, AddressRulesExamineTheWholeText) {
    const PagePlan page = Page(RouterSheet(kModeDialup, 0), "CRtSyslog");
    // Four octets fill the first 19 characters; the letter after them is still examined, on every page.
    const std::string longAddress = "1.2.3.4.0.0.0.0.0.0x";
    EXPECT_EQ(ApplyPageValues(page, {{"syslogAddress", longAddress}}, workRecord()).message,
              "ホストアドレスの入力に間違いがあります。");
    EXPECT_EQ(ApplyPageValues(RouterDhcpPage(0), {{"rangeStart", longAddress}}, workRecord()).message,
              "割り当て開始アドレスの入力に間違いがあります。");
    // Facility 24 is refused, while 23 is accepted and saved as the number 23.
    EXPECT_EQ(ApplyPageValues(page, {{"syslogFacility", "24"}}, workRecord()).message,
              "ファシリティの入力に間違いがあります。");
    EXPECT_EQ(ApplyPageValues(page, {{"syslogDebug", 1}, {"syslogFacility", "23"}}, workRecord()).errorCount,
              0);
    EXPECT_EQ(work().syslogDebug, 1);
    EXPECT_EQ(work().syslogFacility, 23);
}

TEST_F(RouterPageSave, DhcpMessagesAndTheLenientGroupSwitch) {
    const struct {
        std::string widget, text, message;
    } cases[] = {
        {"rangeStart", "1.2.3", "割り当て開始アドレスの入力に間違いがあります。"},
        {"rangeEnd", "1.2.3", "割り当て終了アドレスの入力に間違いがあります。"},
        {"leaseTime", "0", "リース時間の入力に間違いがあります。"},
        {"leaseTime", "1000000", "リース時間の入力に間違いがあります。"},
        {"domainName", "a\nb", "ＤＮＳドメイン名の入力に間違いがあります。"},
        {"dnsAddress", "300.1.1.1", "DNSサーバ アドレスの入力に間違いがあります。"},
        {"defaultAddress", "1..1.1", "デフォルトゲートウェイの入力に間違いがあります。"},
    };
    // Both DHCP groups give the same messages for the same bad values, such as a lease time of 0
    // or 1000000, an octet of 300 or an empty octet.
    for (const int group : {0, 1}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.message);
            EXPECT_EQ(ApplyPageValues(RouterDhcpPage(group), {{c.widget, c.text}}, workRecord()).message,
                      c.message);
        }
    }

    // Switching lan0 -> lan1 with an invalid lease time: the local copy keeps its lease time, takes the rest,
    // and no message is given.
    SettingsRecord local;
    local.main.router.dhcps[0].leaseTime = 24;
    // With OnInvalid::kSkip a failing value is left out instead of stopping the save: the bad
    // lease time is skipped, later values are still copied, and errorCount stays 0.
    const PageCheck check = ApplyPageValues(
        RouterDhcpPage(0), {{"active", 1}, {"leaseTime", "abc"}, {"domainName", "lan0.example"}}, local,
        OnInvalid::kSkip);
    EXPECT_EQ(check.errorCount, 0);
    EXPECT_EQ(local.main.router.dhcps[0].leaseTime, 24);
    EXPECT_EQ(local.main.router.dhcps[0].active, 1);
    EXPECT_EQ(local.main.router.dhcps[0].domainName, "lan0.example");
    EXPECT_EQ(local.main.router.dhcps[1], DhcpServer{}) << "the other group is not touched";
}

TEST_F(RouterPageSave, FillShowsTheRecordInTheControls) {
    RouterRecord& router = workRecord().main.router;
    router.lan0Address = "192.168.0.1";
    router.lan0Mask = "24";
    router.routerName = "\x83\x8B\x81\x5B\x83\x5E";
    router.nat = 1;
    // PageValuesOf runs the other way, from record to controls: the prefix "24" becomes mask item
    // 22, the stored name bytes become the text ルータ, and an unset masqAddress shows as empty text.
    const PageValues values = PageValuesOf(Page(RouterSheet(kModeBroadband, 0), "CBbRtMain"), workRecord());
    EXPECT_EQ(values.at("lan0Address"), PageValue("192.168.0.1"));
    EXPECT_EQ(values.at("lan0Mask"), PageValue(22));
    EXPECT_EQ(values.at("routerName"), PageValue("ルータ"));
    EXPECT_EQ(values.at("nat"), PageValue(1));
    EXPECT_EQ(values.at("masqAddress"), PageValue(""));

    // Channel 14 shows as item 13, the reverse of channel = item + 1 used when saving.
    router.channel = 14;
    EXPECT_EQ(PageValuesOf(Page(RouterSheet(kModeBroadband, 0), "CRtWireless"), workRecord()).at("channel"),
              PageValue(13));
}

}  // namespace
}  // namespace kvx::settings
