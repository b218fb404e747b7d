// The telephone-side windows' plans without windows: what a page shows for device values and what SavePage
// copies back (HLC codes, holding times in units of 5, throughput forced on, BACP and talky bits that keep
// the other bits, the 1/3 precedences, ranges by period), the messages in order, titles and help contexts.
#include <gtest/gtest.h>

#include "settings/areas/analog_fields.h"
#include "settings/areas/analog_plans.h"
#include "settings/areas/digital_plans.h"
#include "settings/areas/incoming_fields.h"
#include "settings/areas/incoming_plans.h"
#include "settings/areas/record_parts.h"

namespace kvx::settings {
namespace {

// Returns a copy of one page. at() throws for an index past the sheet's pages, so a wrong index
// fails the test instead of reading out of range.
PagePlan Page(const SheetPlan& sheet, std::size_t index) { return sheet.pages.at(index); }

// Each case gives one help context per page, so the length of the help list is also the expected
// page count.
TEST(PortPlans, TitlesPagesAndHelpContexts) {
    const struct {
        SheetPlan sheet;
        std::string className, title;
        std::vector<int> help;  // per page
    } cases[] = {
        {DigitalPortDialog(DigitalPort::kUsb), "CDigPortDlg", "ＵＳＢポート設定", {2}},
        {DigitalPortDialog(DigitalPort::kLan), "CDigPortDlg", "ＬＡＮポート設定", {2}},
        {DigitalCommonDialog(), "CDigCommonDlg", "デジタルポート共通設定", {3}},
        {DigitalBodSheet(), "CDigBodSheet", "ＢＯＤ／ＢＡＣＰ設定", {39, 4, 5}},
        {LanBodSheet(), "CLanBodSheet", "ＢＯＤ／ＢＡＣＰ設定", {39, 4, 5}},
        {ConnRestDialog(), "CConnRestDlg", "接続制限設定", {12}},
        {AutoConnectDialog(), "CAutoConnDlg", "自動接続設定", {11}},
        {TelSheet(2), "CTel3Sheet", "ＴＥＬ３ポート設定", {31, 31}},
        {AnalogCommonDialog(), "CAnalogCommonDlg", "アナログポート共通設定", {32}},
        {ShortNumDialog(), "CShortNumDlg", "短縮番号設定", {33}},
        {ArriveBasicDialog(), "CArriveBasicDlg", "着信制御　標準設定", {34}},
        {ArriveNumDialog(1), "CArriveNumDlg", "着信制御　電話番号別２設定", {35}},
        {INumberDialog(), "CINumberDlg", "ｉ・ナンバー設定", {36}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(c.sheet.className, c.className);
        EXPECT_EQ(c.sheet.title, c.title);
        // A page count that differs ends the whole test here, before HelpContext is asked about
        // pages that do not exist.
        ASSERT_EQ(c.sheet.pages.size(), c.help.size());
        for (std::size_t i = 0; i < c.help.size(); ++i) EXPECT_EQ(HelpContext(c.sheet, static_cast<int>(i)), c.help[i]);
    }
    // TelSheet's argument picks the port: 2 gives the CTel3Sheet case above, and 1 gives pages of
    // class CTel2Bas and CTel2Ext.
    EXPECT_EQ(Page(TelSheet(1), 0).className, "CTel2Bas");
    EXPECT_EQ(Page(TelSheet(1), 1).className, "CTel2Ext");
    EXPECT_EQ(Page(LanBodSheet(), 2).className, "CLanBb");
}

// The HLC combo maps stored codes to list positions: code 33 shows as position 3 and position 6
// stores code 50. Code 2 is not in the list, so it leaves the combo with no selection.
TEST(PortPlans, HlcComboStandsForItsCodesAndAnUnknownCodeShowsNothing) {
    const PagePlan page = Page(DigitalPortDialog(DigitalPort::kData), 0);
    const Field& hlc = AllDigitalFields().ports[0].hlc;
    SettingsRecord record;
    hlc.setNumber(record, 33);
    EXPECT_EQ(std::get<int>(PageValuesOf(page, record).at(hlc.name())), 3);  // G4ファクシミリ
    hlc.setNumber(record, 2);
    const PageValues unknown = PageValuesOf(page, record);
    // No selection may appear either as a missing entry or as a negative index, and both are
    // accepted.
    EXPECT_TRUE(unknown.count(hlc.name()) == 0 || std::get<int>(unknown.at(hlc.name())) < 0);

    EXPECT_EQ(ApplyPageValues(page, {{hlc.name(), 6}}, record).errorCount, 0);
    EXPECT_EQ(hlc.number(record), 50);  // ビデオテックス
}

// Holding times are typed as text and stored divided by 5. Text "7" stores 1 (7/5 truncated),
// "1275" stores 255, and the stored 1 shows back as "5".
TEST(PortPlans, ThroughputPageStoresHoldingTimesInFivesAndForcesThroughputOn) {
    const BodFieldSet& f = AllDigitalFields().bod;
    const PagePlan page = Page(DigitalBodSheet(), 1);
    const PageValues never = {{f.addEvaDir.name(), 3},           {f.addStandRate.name(), std::string("80")},
                              {f.addEvaTime.name(), std::string("30")}, {f.addMinTime.name(), std::string("7")},
                              {f.delEvaDir.name(), 3},           {f.delStandRate.name(), std::string("40")},
                              {f.delEvaTime.name(), std::string("30")}, {f.delMinTime.name(), std::string("1275")}};
    SettingsRecord record;
    ASSERT_EQ(ApplyPageValues(page, never, record).errorCount, 0);
    EXPECT_EQ(f.addMinTime.number(record), 1);
    EXPECT_EQ(f.delMinTime.number(record), 255);
    EXPECT_EQ(f.tputActive.number(record), 0) << "both directions never: left as the first page set it";
    EXPECT_EQ(std::get<std::string>(PageValuesOf(page, record).at(f.addMinTime.name())), "5");

    // Only the delete direction changes from 3 to 1, and that one evaluating direction is enough
    // to turn tputActive on.
    PageValues evaluating = never;
    evaluating[f.delEvaDir.name()] = 1;
    ASSERT_EQ(ApplyPageValues(page, evaluating, record).errorCount, 0);
    EXPECT_EQ(f.tputActive.number(record), 1);
}

// Each case breaks exactly one widget while the other five keep valid values, so errorCount is 1
// and the message must be that widget's. The bad inputs are threshold 101, evaluation time 0, and
// holding times 4 and 1276.
TEST(PortPlans, ThroughputMessagesInPageOrder) {
    const BodFieldSet& f = AllDigitalFields().bodLan;
    const PagePlan page = Page(LanBodSheet(), 1);
    const struct {
        const char* widget;
        const char* text;
        const char* message;
    } cases[] = {
        {"bodLan.addStandRate", "101", "しきい値の入力に間違いがあります。"},
        {"bodLan.addEvaTime", "0", "評価時間の入力に間違いがあります。"},
        {"bodLan.addMinTime", "4", "最小保持時間の入力に間違いがあります。"},
        {"bodLan.delMinTime", "1276", "最小保持時間の入力に間違いがあります。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widget);
        PageValues values = {{f.addStandRate.name(), std::string("80")}, {f.addEvaTime.name(), std::string("30")},
                             {f.addMinTime.name(), std::string("60")},   {f.delStandRate.name(), std::string("40")},
                             {f.delEvaTime.name(), std::string("30")},   {f.delMinTime.name(), std::string("60")}};
        // The widget name overwrites the matching valid entry, so the bad text replaces a good one
        // instead of adding a seventh value.
        values[c.widget] = std::string(c.text);
        SettingsRecord record;
        const PageCheck check = ApplyPageValues(page, values, record);
        EXPECT_EQ(check.errorCount, 1);
        EXPECT_EQ(check.message, c.message);
    }
}

// departChanel and arriveChanel hold several page choices as bits, and the other bits stay as they
// were. departChanel 7 with departRequest 0 becomes 5, so that choice is bit value 2. arriveChanel
// 0 with arriveDel 1 becomes 4, so that choice is bit value 4.
TEST(PortPlans, BitPairsChangeTheirBitAndKeepTheOthers) {
    const BodFieldSet& f = AllDigitalFields().bod;
    SettingsRecord record;
    f.departChanel.setNumber(record, 7);
    f.arriveChanel.setNumber(record, 0);
    ASSERT_EQ(ApplyPageValues(Page(DigitalBodSheet(), 2), {{"departRequest", 0}, {"arriveDel", 1}}, record).errorCount,
              0);
    EXPECT_EQ(f.departChanel.number(record), 5);
    EXPECT_EQ(f.arriveChanel.number(record), 4);

    // talky 3 shows both flags set. Clearing talkyAtForwarding leaves 1, so that flag is bit value
    // 2 and talkyToCaller keeps bit value 1.
    const AnalogPortFieldSet& tel = AllAnalogFields().tel[1];
    tel.talky.setNumber(record, 3);
    const PagePlan basic = Page(TelSheet(1), 0);
    const PageValues shown = PageValuesOf(basic, record);
    EXPECT_EQ(std::get<int>(shown.at("tel[1].talkyAtForwarding")), 1);
    EXPECT_EQ(std::get<int>(shown.at("tel[1].talkyToCaller")), 1);
    ASSERT_EQ(ApplyPageValues(basic, {{"tel[1].talkyAtForwarding", 0}}, record).errorCount, 0);
    EXPECT_EQ(tel.talky.number(record), 1);
}

// The period choice sets the largest hour count allowed. Period 0 takes 23 but not 24, period 1
// takes 167 but not 168, and period 2 takes 168 but not 744. All other fields hold valid values,
// so only the time can fail.
TEST(PortPlans, ConnectionTimeRangeFollowsThePeriod) {
    const DigitalFieldSet& f = AllDigitalFields();
    const PagePlan page = Page(ConnRestDialog(), 0);
    const struct {
        int period;
        const char* hours;
        int errors;
    } cases[] = {{2, "168", 0}, {1, "168", 1}, {1, "167", 0}, {0, "24", 1}, {0, "23", 0}, {2, "744", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hours) + " period " + std::to_string(c.period));
        SettingsRecord record;
        const PageCheck check = ApplyPageValues(
            page,
            {{f.charge.name(), std::string("0")}, {f.timePeriod.name(), c.period}, {f.time.name(), std::string(c.hours)},
             {f.count.name(), std::string("0")}, {f.countMinutes.name(), std::string("60")},
             {f.clrHour.name(), std::string("0")}, {f.clrMinute.name(), std::string("0")},
             {f.clrMonthDay.name(), std::string("1")}},
            record);
        EXPECT_EQ(check.errorCount, c.errors);
        EXPECT_EQ(check.message, c.errors ? "接続時間の入力に間違いがあります。" : "");
    }
}

TEST(PortPlans, PortPrecedencesAreNormalOrRejectAndOthersShowNothing) {
    const RuleFieldSet& rule = AllIncomingFields().arriveDefault;
    const PagePlan page = Page(ArriveBasicDialog(), 0);
    SettingsRecord record;
    // Rule slots are filled in order from this list. Slot 3 holds 3 and slot 4 holds 1, the values
    // the data and usb combos show as positions 1 and 0.
    const std::int32_t values[] = {0, 1, 2, 3, 1, 0, 2};
    for (std::size_t v = 0; v < kRuleValues; ++v) rule[v].setNumber(record, values[v]);
    const PageValues shown = PageValuesOf(page, record);
    EXPECT_EQ(std::get<int>(shown.at("arriveDefault.tel3")), 2);
    EXPECT_EQ(std::get<int>(shown.at("arriveDefault.data")), 1);  // 3 reject
    EXPECT_EQ(std::get<int>(shown.at("arriveDefault.usb")), 0);   // 1 normal
    EXPECT_TRUE(shown.count("arriveDefault.lan") == 0 || std::get<int>(shown.at("arriveDefault.lan")) < 0);

    // Writing back reverses the mapping: usb position 1 stores 3 in rule[4], and data position 0
    // stores 1 in rule[3].
    ASSERT_EQ(ApplyPageValues(page, {{"arriveDefault.usb", 1}, {"arriveDefault.data", 0}}, record).errorCount, 0);
    EXPECT_EQ(rule[4].number(record), 3);
    EXPECT_EQ(rule[3].number(record), 1);
    EXPECT_EQ(rule[5].number(record), 0) << "left without a selection, the value stays";
}

// A numbered entry's message carries its own index. Entry 13, 33 digits long, is rejected under
// number 13, while entry 10 in the same call is still written.
TEST(PortPlans, NumberedEntriesNameTheirOwnNumberInTheMessage) {
    SettingsRecord record;
    const PageCheck entry = ApplyPageValues(Page(ArriveNumDialog(1), 0),
                                            {{"arriveNumber[10]", std::string("0312")},
                                             {"arriveNumber[13]", std::string(33, '3')}},
                                            record);
    EXPECT_EQ(entry.message, "電話番号13の入力に間違いがあります。");
    EXPECT_EQ(AllIncomingFields().arriveNumber[10].text(record), "0312");

    // 32 digits, a star and 19 digits are accepted. One more digit after the star makes it an
    // error, and the message gives the index zero-padded as 04.
    const std::string subAddress = std::string(32, '1') + "*" + std::string(19, '2');
    EXPECT_EQ(ApplyPageValues(Page(ShortNumDialog(), 0), {{"shortNum[4]", subAddress}}, record).errorCount, 0);
    EXPECT_EQ(ApplyPageValues(Page(ShortNumDialog(), 0), {{"shortNum[4]", subAddress + "2"}}, record).message,
              "電話番号04の入力に間違いがあります。");
}

}  // namespace
}  // namespace kvx::settings
