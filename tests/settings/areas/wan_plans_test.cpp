// The WAN windows' page plans without any window: the order and messages of each page's checks, the checks
// across fields (PPPoE against the DHCP client of the same OK, 128k with CHAP, the DNS servers), the steps
// that apply only with "指定", rules that see the whole text, and the sheets' titles, help and save order.
#include "settings/areas/wan_plans.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/areas/record_parts.h"
#include "settings/engine/page_plan.h"

namespace kvx::settings {
namespace {

// Returns a reference into sheet.pages, so the sheet must outlive it, which is why the tests keep
// each SheetPlan in a named local. An unknown class name throws, and gtest reports that as a
// failure.
const PagePlan& Page(const SheetPlan& sheet, const std::string& className) {
    for (const PagePlan& page : sheet.pages) {
        if (page.className == className) return page;
    }
    throw std::logic_error("no page " + className);
}

// A record a user can accept unchanged: the device's factory state.
SettingsRecord Factory() {
    SettingsRecord record;
    auto& m = record.main;
    // Aggregate initialisation puts each value on the member declared at its position. Reordering
    // the members of the broadband part changes what this sets.
    m.bband = {1, "", "24", "", "", 1, "", 0, "", "", 60, 0, 1454};
    // Covers every profile, including index 3 used by the LAN-type page. dnsSelect 1 is the
    // automatic choice; the cases below set 0 to give the servers by hand.
    for (auto& profile : m.dialup) {
        profile.routeInterface = 1;
        profile.autoDisc = 1;
        profile.discTime = 60;
        profile.dnsSelect = 1;
        profile.remoteMask = "24";
    }
    m.ras.rmtSel = 1;
    m.ras.discTime = 60;
    m.network.mask = "24";
    return record;
}

struct CheckCase {
    const char* name;
    const PagePlan& page;
    PageValues edits;     // over what the page shows for the factory record
    std::string message;  // empty: accepted
    std::string widget;   // the control that takes the focus
};

// Each case starts from the factory record, changes some of the page's values and applies them. At
// most one error is reported, with the first failing check's message and focus widget. Checks
// across fields (PPPoE with DHCP, 128k with CHAP, both DNS servers empty) leave the widget empty.
// Integer edits select a choice, and string edits fill a text box.
TEST(WanPages, ChecksRefuseWithTheItemsMessageInOrder) {
    const SheetPlan bband = BroadbandSheet();
    const SheetPlan dialup = DialupSheet(2, 1);
    const PagePlan lan = LanTypePage();
    const PagePlan network = LeasedLinePage();
    const PagePlan& cband = Page(bband, "CBband");
    const PagePlan& pppoe = Page(bband, "CPppOe");
    const PagePlan& profile = Page(dialup, "CDialup2");
    const PagePlan& ras = Page(dialup, "CDpRas");
    // 33 digits exceed the dial number's limit. A sub-address after '*' passes with 19 characters
    // and fails with 20.
    const std::string digits33(33, '1');
    // In "first failure wins" both dns1 and gateway are bad, but dns1 is reported because it is
    // checked first. The ranges shown are demand 1 to 32400, mtu 41 to 1500 and discTime up to
    // 32400 in plain digits only, so "1e2" is refused.
    const CheckCase cases[] = {
        {"factory bband", cband, {}, "", ""},
        {"factory pppoe", pppoe, {}, "", ""},
        {"factory profile", profile, {}, "", ""},
        {"factory ras", ras, {}, "", ""},
        {"factory lan-type", lan, {}, "", ""},
        {"factory leased", network, {}, "", ""},
        {"letters after four octets",
         cband,
         {{"address", "192.168.000.001....AB"}},
         "ルータのＷＡＮ０アドレスの入力に間違いがあります。",
         "address"},
        {"a mask in the plain address",
         cband,
         {{"address", "1.2.3.4/24"}},
         "ルータのＷＡＮ０アドレスの入力に間違いがあります。",
         "address"},
        {"a trailing dot in the dial-up address",
         profile,
         {{"address", "10.0.0.1."}},
         "ルータのWAN0アドレスの入力に間違いがあります。",
         "address"},
        {"a fifth octet in the gateway",
         profile,
         {{"gateway", "10.0.0.1.1"}},
         "デフォルトゲートウェイの入力に間違いがあります。",
         "gateway"},
        {"first failure wins",
         cband,
         {{"dns1", "1.2.3"}, {"gateway", "x"}},
         "セカンダリＩＰアドレスの入力に間違いがあります。",
         "dns1"},
        {"pppoe with dhcp",
         pppoe,
         {{"pppoeActive", 2}},
         "DHCPクライアントとPPPoE接続は同時に動作しません。",
         ""},
        {"control character",
         pppoe,
         {{"userId", "a\rbband mtu 41"}},
         "ユーザー名の入力に間違いがあります。",
         "userId"},
        {"demand 0", pppoe, {{"demand", "0"}}, "切断時間の入力に間違いがあります。", "demand"},
        {"demand empty", pppoe, {{"demand", ""}}, "切断時間の入力に間違いがあります。", "demand"},
        {"demand 32400", pppoe, {{"demand", "32400"}}, "", ""},
        {"mtu 40", pppoe, {{"mtu", "40"}}, "ＭＴＵの入力に間違いがあります。", "mtu"},
        {"mtu 1501", pppoe, {{"mtu", "1501"}}, "ＭＴＵの入力に間違いがあります。", "mtu"},
        {"mtu 41", pppoe, {{"mtu", "41"}}, "", ""},
        {"33 digits",
         profile,
         {{"dialNumber[1]", digits33}},
         "電話番号2の入力に間違いがあります。",
         "dialNumber[1]"},
        {"20-character sub-address",
         profile,
         {{"dialNumber[2]", "0312345678*" + std::string(20, '9')}},
         "電話番号3の入力に間違いがあります。",
         "dialNumber[2]"},
        {"19-character sub-address",
         profile,
         {{"dialNumber[2]", "0312345678*" + std::string(19, '9')}},
         "",
         ""},
        {"128k with CHAP",
         profile,
         {{"mode", 1}, {"protocol", 2}},
         "64k 以外は、CHAPに設定できません。", ""},
        {"128k with PAP", profile, {{"mode", 1}, {"protocol", 1}}, "", ""},
        {"disc time 32401",
         profile,
         {{"discTime", "32401"}},
         "切断時間の入力に間違いがあります。",
         "discTime"},
        {"disc time 1e2", profile, {{"discTime", "1e2"}}, "切断時間の入力に間違いがあります。", "discTime"},
        {"wan address",
         profile,
         {{"address", "10.0.0"}},
         "ルータのWAN0アドレスの入力に間違いがあります。",
         "address"},
        {"given dns both empty",
         profile,
         {{"dnsSelect", 0}},
         "サーバアドレスの入力に間違いがあります。",
         ""},
        {"given dns bad secondary",
         profile,
         {{"dnsSelect", 0}, {"dns0", "192.0.2.1"}, {"dns1", "192.0.2"}},
         "セカンダリＩＰアドレスの入力に間違いがあります。",
         "dns1"},
        {"given dns primary only", profile, {{"dnsSelect", 0}, {"dns0", "192.0.2.1"}}, "", ""},
        {"automatic dns ignores the boxes", profile, {{"dns0", "garbage"}, {"dns1", "1.2"}}, "", ""},
        {"ras allows 128k with CHAP", ras, {{"mode", 1}, {"protocol", 2}}, "", ""},
        {"ras address checked when automatic",
         ras,
         {{"rmtAddr", "300.1.1.1"}},
         "接続相手のアドレスの入力に間違いがあります。",
         "rmtAddr"},
        {"ras disc time", ras, {{"discTime", "0"}}, "切断時間の入力に間違いがあります。", "discTime"},
        {"lan-type remote address",
         lan,
         {{"remoteAddress", "172.16"}},
         "接続相手のアドレスの入力に間違いがあります。",
         "remoteAddress"},
        {"lan-type 128k with CHAP",
         lan,
         {{"mode", 1}, {"protocol", 2}},
         "64k 以外は、CHAPに設定できません。", ""},
        {"lan-type provider name",
         lan,
         {{"providerName", "tab\there"}},
         "プロバイダ名の入力に間違いがあります。",
         "providerName"},
        {"lan-type given dns empty",
         lan,
         {{"dnsSelect", 0}},
         "サーバアドレスの入力に間違いがあります。",
         ""},
        {"leased wan address",
         network,
         {{"address", "1.2.3.4.5x"}},
         "ルータのWAN0アドレスの入力に間違いがあります。",
         "address"},
        {"leased remote address",
         network,
         {{"remoteAddr", "1..2.3"}},
         "接続相手のアドレスの入力に間違いがあります。",
         "remoteAddr"},
        {"leased secondary dns",
         network,
         {{"dns1", "256.0.0.1"}},
         "セカンダリＩＰアドレスの入力に間違いがあります。",
         "dns1"},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsRecord target = Factory();
        PageValues values = PageValuesOf(c.page, target);
        for (const auto& [widget, value] : c.edits) {
            // ASSERT makes a misspelled widget fail instead of adding a key the page never reads.
            ASSERT_TRUE(values.count(widget)) << widget;
            values[widget] = value;
        }
        // ApplyPageValues checks and copies into target in one pass, so a refused page can leave
        // part of its values stored.
        const PageCheck check = ApplyPageValues(c.page, values, target);
        EXPECT_EQ(check.errorCount, c.message.empty() ? 0 : 1);
        EXPECT_EQ(check.message, c.message);
        EXPECT_EQ(check.widget, c.widget);
    }
}

// Rows before the failing check are stored and rows after it are not. Protocol 2 is stored even
// though mode 1 with CHAP is what fails, so that check runs after protocol is copied.
TEST(WanPages, ValuesBeforeTheFailureAreCopiedAndNothingAfterIt) {
    const PagePlan profile = Page(DialupSheet(1, 0), "CDialup1");
    SettingsRecord target = Factory();
    PageValues values = PageValuesOf(profile, target);
    values["providerName"] = std::string("new name");
    values["gateway"] = std::string("10.0.0.254");
    values["mode"] = 1;
    values["protocol"] = 2;
    values["discTime"] = std::string("99");
    EXPECT_EQ(ApplyPageValues(profile, values, target).errorCount, 1);
    EXPECT_EQ(target.main.dialup[0].providerName, "new name");
    EXPECT_EQ(target.main.dialup[0].gateway, "10.0.0.254");
    EXPECT_EQ(target.main.dialup[0].protocol, 2);
    EXPECT_EQ(target.main.dialup[0].discTime, 60) << "the check stops the page before the disconnect time";
}

// The factory's automatic DNS choice skips both boxes. With dnsSelect 0 both are stored, and an
// empty primary is accepted when the secondary is given.
TEST(WanPages, TheDnsServersApplyOnlyWhenGivenHere) {
    const PagePlan lan = LanTypePage();
    SettingsRecord target = Factory();
    target.main.dialup[3].dns0 = "192.0.2.1";
    PageValues values = PageValuesOf(lan, target);
    values["dns0"] = std::string("");
    values["dns1"] = std::string("192.0.2.2");
    ASSERT_EQ(ApplyPageValues(lan, values, target).errorCount, 0);
    EXPECT_EQ(target.main.dialup[3].dns0, "192.0.2.1")
        << "with 自動 the boxes are neither checked nor stored";
    EXPECT_EQ(target.main.dialup[3].dns1, "");

    values["dnsSelect"] = 0;
    ASSERT_EQ(ApplyPageValues(lan, values, target).errorCount, 0);
    EXPECT_EQ(target.main.dialup[3].dnsSelect, 0);
    EXPECT_EQ(target.main.dialup[3].dns0, "");
    EXPECT_EQ(target.main.dialup[3].dns1, "192.0.2.2");
}

// Page 0 is applied first and writes active into target, so the PPPoE page's check already sees
// DHCP off from the same OK.
TEST(WanPages, PppoeIsCheckedAgainstTheDhcpClientOfTheSameOk) {
    const SheetPlan sheet = BroadbandSheet();
    SettingsRecord target = Factory();
    PageValues band = PageValuesOf(sheet.pages[0], target);
    PageValues pppoe = PageValuesOf(sheet.pages[1], target);
    band["active"] = 0;
    pppoe["pppoeActive"] = 1;
    ASSERT_EQ(ApplyPageValues(sheet.pages[0], band, target).errorCount, 0);
    EXPECT_EQ(ApplyPageValues(sheet.pages[1], pppoe, target).errorCount, 0)
        << "DHCP off and PPPoE on in one OK";
    EXPECT_EQ(target.main.bband.pppoeActive, 1);

    band["active"] = 1;
    pppoe["pppoeActive"] = 0;
    ASSERT_EQ(ApplyPageValues(sheet.pages[0], band, target).errorCount, 0);
    EXPECT_EQ(ApplyPageValues(sheet.pages[1], pppoe, target).errorCount, 0) << "and back again";
}

// The DHCP client and PPPoE exclude each other whichever page was visited: the sheet checks the values it
// would store once its pages were saved, so the DHCP client turned on from the broadband page alone is refused
// while the device runs PPPoE.
TEST(WanPages, DhcpAndPppoeAreCheckedAcrossThePages) {
    const SheetPlan sheet = BroadbandSheet();
    const std::string message = "DHCPクライアントとPPPoE接続は同時に動作しません。";
    const struct {
        const char* name;
        int deviceActive, devicePppoe;
        int page;  // the page visited
        const char* widget;
        int choice;
        bool refused;
    } cases[] = {
        {"DHCP on while the device runs PPPoE", 0, 1, 0, "active", 1, true},
        {"PPPoE on while the device runs DHCP", 1, 0, 1, "pppoeActive", 2, true},
        {"DHCP off while the device runs PPPoE", 0, 1, 0, "active", 0, false},
        {"PPPoE off while the device runs DHCP", 1, 0, 1, "pppoeActive", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsRecord target = Factory();
        // The device's current state is written straight into target before one page is applied
        // over it.
        target.main.bband.active = c.deviceActive;
        target.main.bband.pppoeActive = c.devicePppoe;
        const PagePlan& page = sheet.pages[static_cast<std::size_t>(c.page)];
        PageValues values = PageValuesOf(page, target);
        values[c.widget] = c.choice;
        const PageCheck saved = ApplyPageValues(page, values, target);
        const PageCheck across = CheckAcrossPages(sheet, target);
        // The PPPoE page finds it in its own order already; the sheet finds it whichever page was visited.
        if (c.page == 1) {
            EXPECT_EQ(saved.errorCount != 0, c.refused);
        }
        EXPECT_EQ(across.errorCount != 0, c.refused);
        EXPECT_EQ(across.message, c.refused ? message : "");
        // The cross-page refusal names no widget to focus.
        EXPECT_EQ(across.widget, "");
    }
}

TEST(WanPages, AChoiceWithoutSelectionLeavesItsField) {
    const PagePlan cband = BroadbandSheet().pages[0];
    SettingsRecord target = Factory();
    target.main.bband.mask = "32";  // no item stands for /32
    target.main.bband.routeInterface = 7;
    PageValues values = PageValuesOf(cband, target);
    // The page shows no selection for them and leaves them out of its values.
    EXPECT_EQ(std::get<int>(values["mask"]), 30);
    values.erase("mask");
    values.erase("routeInterface");
    // With both keys left out, the fields keep values no item stands for: mask 32 and interface 7.
    ASSERT_EQ(ApplyPageValues(cband, values, target).errorCount, 0);
    EXPECT_EQ(target.main.bband.mask, "32");
    EXPECT_EQ(target.main.bband.routeInterface, 7);
}

// The second argument of DialupSheet changes the interface text in the title: with 1, lan1 is LAN;
// with 0, lan1 is disabled and lan0 includes LAN.
TEST(WanPages, SheetsCarryTheirTitlesHelpAndSaveOrder) {
    EXPECT_EQ(BroadbandSheet().title, "ブロードバンド設定 (wan0 → LAN，lan0 → 無線LAN/USB-LAN，lan1 → 無効)");
    EXPECT_EQ(DialupSheet(1, 1).title,
              "ダイヤルアップ１設定 (wan0 → ISDN，lan0 → 無線LAN/USB-LAN，lan1 → LAN)");
    EXPECT_EQ(DialupSheet(3, 0).title,
              "ダイヤルアップ３設定 (wan0 → ISDN，lan0 → 無線LAN/LAN/USB-LAN，lan1 → 無効)");
    EXPECT_EQ(LanTypePage().tab, "ＬＡＮ型接続設定");
    EXPECT_EQ(LeasedLinePage().tab, "専用線");

    const SheetPlan bband = BroadbandSheet();
    EXPECT_EQ(HelpContext(bband, 0), 13);
    EXPECT_EQ(HelpContext(bband, 1), 14);
    // The broadband sheet has two pages, and past the last one HelpContext gives 0.
    EXPECT_EQ(HelpContext(bband, 2), 0);
    const SheetPlan dialup = DialupSheet(2, 0);
    EXPECT_EQ(dialup.className, "CDialup2Sheet");
    EXPECT_EQ(HelpContext(dialup, 0), 6);
    EXPECT_EQ(HelpContext(dialup, 2), 8);
    // The dial-up sheet saves its three pages last page first, while broadband saves in page
    // order.
    EXPECT_EQ(SaveOrder(dialup), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(SaveOrder(bband), (std::vector<int>{0, 1}));
}

// The four RAS users share one widget set. plan(2) reads and writes index 2 of each user array,
// and every user's plan yields the same number of values.
TEST(WanPages, RasUsersShareOneSetOfWidgets) {
    const GroupSwitch users = RasUserGroups();
    ASSERT_EQ(users.groupCount(), 4);
    SettingsRecord source = Factory();
    source.main.ras.userId[2] = "carol";
    source.main.ras.cbAddr[2] = "0312";
    const PageValues third = PageValuesOf(users.plan(2), source);
    EXPECT_EQ(std::get<std::string>(third.at("userId")), "carol");
    EXPECT_EQ(std::get<std::string>(third.at("cbAddr")), "0312");
    EXPECT_EQ(PageValuesOf(users.plan(0), source).size(), third.size());
}

}  // namespace
}  // namespace kvx::settings
