/*
 * Describes the digital windows as sheet plans. Each page names its dialog class, a title, and the
 * steps that tie a field to a control with its label, items and limits. One-page windows are
 * wrapped by Dialog. The BOD/BACP windows are three-page sheets built from the same page builders
 * for each BodFieldSet, with only the class names differing. All plans take their fields from
 * AllDigitalFields(), the same Field objects the load/store tables in digital_area.cpp use.
 */
#include "settings/areas/digital_plans.h"

#include <cstdio>

#include "settings/areas/telephone_steps.h"

namespace kvx::settings {

namespace {

// Two items, in the same order as the "data" and "usb" words the store table uses for dig_arrive
// and used_port.
const std::vector<std::string> kPortItems = {"ＤＡＴＡポート", "ＵＳＢポート"};
const std::vector<std::string> kPeriodItems = {"１日", "１週間", "１ヶ月"};

SheetPlan Dialog(PagePlan page, std::string title, int help) {
    // The sheet takes the page's class name, so a one-page dialog is named after its only page.
    SheetPlan sheet{page.className, std::move(title), help, {}};
    sheet.pages.push_back(std::move(page));
    return sheet;
}

PagePlan PortPage(const DigitalPortFieldSet& f) {
    return {"CDigPortDlg",
            0,
            {},
            {PhoneStep(f.selfAddress, "自己アドレス", kPhoneNumberLimit),
             ChoiceStep(f.arriveTransfer, Control::kRadio, "着信転送", {"利用しない", "利用する"}),
             PhoneStep(f.transferAddress, "転送先電話番号", kPhoneNumberLimit),
             ChoiceStep(f.iNumber, Control::kRadio, "ｉ・ナンバー", INumberItems()),
             ChoiceStep(f.globalArrive, Control::kRadio, "グローバル着信", AnswerItems()),
             ChoiceStep(f.noSubaddress, Control::kRadio, "サブアドレスなし着信", AnswerItems()),
             ChoiceStep(f.noticeNumber, Control::kRadio, "発信者番号通知", NoticeNumberItems()),
             HlcStep(f.hlc)}};
}

PagePlan CommonPage(const DigitalPortsFieldSet& f) {
    return {"CDigCommonDlg",
            0,
            {},
            {ChoiceStep(f.digArrive, Control::kRadio, "デジタル着信優先", kPortItems),
             ChoiceStep(f.piafs, Control::kCombo, "ＰＩＡＦＳ", {"32k", "64k Version 2.0", "64k Version 2.1"}),
             NumberStep(f.discTime, "切断時間", 0, 255).limitedTo(5),
             ChoiceStep(f.usedPort, Control::kRadio, "専用線使用ポート", kPortItems),
             ChoiceStep(f.digitalNetwork, Control::kRadio, "簡易専用線接続",
                        {"使用しない", "発信側として使用する", "着信側として使用する"})}};
}

PagePlan BodPage(const char* className, const BodFieldSet& f) {
    return {className,
            0,
            "ＢＯＤ／ＢＡＣＰ",
            {ChoiceStep(f.chanel, Control::kRadio, "初期接続チャネル数", {"２チャネル", "１チャネル"}),
             ChoiceStep(f.rcBod, Control::kRadio, "リソースBODの設定",
                        {"割当てを行わない", "発信時のみ割当てる", "着信時のみ割当てる", "発信/着信とも割当てる"}),
             SwitchStep(f.tputActive, "スループットＢＯＤ"),
             SwitchStep(f.bacpActive, "ＢＡＣＰ／ＢＡＰ")}};
}

// One side of the throughput page: direction, threshold, evaluation time, holding time (shown in seconds).
void AddThroughputSide(std::vector<SaveStep>& steps, const Field& direction, const Field& rate, const Field& time,
                       const Field& holding, const char* verb) {
    const std::string add = verb;
    // The verb is spliced into the four direction labels, so "追加" makes the fourth "追加を行わない". The
    // order follows the store table's "both", "send", "recv", "disable".
    steps.push_back(ChoiceStep(direction, Control::kRadio, "評価方向",
                               {"送受信データとも評価し" + add + "する", "送信データのみ評価し" + add + "する",
                                "受信データのみ評価し" + add + "する", add + "を行わない"}));
    steps.push_back(NumberStep(rate, "しきい値", 0, 100).limitedTo(3).spinning(0, 100));
    steps.push_back(NumberStep(time, "評価時間", 1, 255).limitedTo(3).spinning(1, 255));
    // With scaledBy(5), the holding time's 5–1275 range is 5 times the 1–255 range of the
    // evaluation time.
    steps.push_back(NumberStep(holding, "最小保持時間", 5, 1275).limitedTo(4).scaledBy(5).spinning(5, 1275));
}

// Index of the fourth direction: the "…を行わない" item here and "disable" in the store table.
constexpr int kNeverEvaluate = 3;

PagePlan ThroughputPage(const char* className, const BodFieldSet& f) {
    PagePlan page{className, 0, "スループットＢＯＤ", {}};
    AddThroughputSide(page.steps, f.addEvaDir, f.addStandRate, f.addEvaTime, f.addMinTime, "追加");
    AddThroughputSide(page.steps, f.delEvaDir, f.delStandRate, f.delEvaTime, f.delMinTime, "削除");
    // Pushed after both sides, so the steps for both directions come before the step that sets
    // tputActive to 1 under the two IsNot tests.
    page.steps.push_back(
        SetStep(f.tputActive, 1, {IsNot(f.addEvaDir, kNeverEvaluate), IsNot(f.delEvaDir, kNeverEvaluate)}));
    return page;
}

PagePlan BacpPage(const char* className, const BodFieldSet& f) {
    // kBitItems and kBitNames are indexed by the same bit (0 add, 1 callback request, 2 delete),
    // the order in which BacpSide sends its commands.
    static constexpr const char* kBitItems[] = {"チャネル追加", "コールバック要求", "チャネル削除"};
    static constexpr const char* kBitNames[] = {"Add", "Request", "Del"};
    PagePlan page{className, 0, "ＢＡＣＰ／ＢＡＰ", {}};
    for (const auto& [field, side, name] :
         {std::tuple{f.departChanel, "発信側", "depart"}, std::tuple{f.arriveChanel, "着信側", "arrive"}}) {
        for (int bit = 0; bit < 3; ++bit) {
            // Step names join the side to the bit name, e.g. "departAdd" or "arriveDel"; labels
            // join the side's label to the item.
            page.steps.push_back(BitStep(field, bit, std::string(name) + kBitNames[bit],
                                         std::string(side) + kBitItems[bit], {"拒否する", "自動応答"}));
        }
    }
    return page;
}

SheetPlan BodSheet(const char* sheet, const BodFieldSet& f, const char* const pages[3]) {
    // pages holds the class names of the basic, throughput and BACP pages, in that order. The help
    // contexts are set after construction, with the sheet's own help left at 0.
    SheetPlan plan{sheet, "ＢＯＤ／ＢＡＣＰ設定", 0,
                   {BodPage(pages[0], f), ThroughputPage(pages[1], f), BacpPage(pages[2], f)}};
    plan.helpContexts = {39, 4, 5};
    return plan;
}

PagePlan ConnRestPage(const ConnRestFieldSet& f) {
    const char* clear = "クリア機能";
    // The connection time's range follows timePeriod: 0–23, 0–167 or 0–743, that is 24×1−1, 24×7−1
    // and 24×31−1, for the one-day, one-week and one-month items; 743 is also its fixed maximum.
    return {"CConnRestDlg",
            0,
            {},
            {NumberStep(f.charge, "回線使用料", 0, 999999).limitedTo(6),
             ChoiceStep(f.chargePeriod, Control::kRadio, "回線使用料の期間", kPeriodItems),
             ChoiceStep(f.timePeriod, Control::kRadio, "接続時間の期間", kPeriodItems),
             NumberStep(f.time, "接続時間", 0, 743).limitedTo(3).rangeFrom(f.timePeriod, {{0, 23}, {0, 167}, {0, 743}}),
             NumberStep(f.count, "接続回数", 0, 9999).limitedTo(4),
             NumberStep(f.countMinutes, "接続回数", 1, 1440).limitedTo(4),
             NumberStep(f.clrHour, clear, 0, 23).limitedTo(2),
             NumberStep(f.clrMinute, clear, 0, 59).limitedTo(2),
             ChoiceStep(f.clrWeekday, Control::kCombo, clear, {"日", "月", "火", "水", "木", "金", "土"}),
             NumberStep(f.clrMonthDay, clear, 1, 31).limitedTo(2)}};
}

PagePlan AutoConnectPage(const AutoConnectFieldSet& f) {
    // The four select items stand for dial-up profiles 1–3 and the LAN-type profile.
    return {"CAutoConnDlg",
            0,
            {},
            {ChoiceStep(f.connect, Control::kRadio, "接続先", {"手動", "自動"}),
             ChoiceStep(f.select, Control::kCombo, "接続先",
                        {"ダイヤルアップ1", "ダイヤルアップ2", "ダイヤルアップ3", "LAN型接続"}, 1),
             ChoiceStep(f.redial, Control::kRadio, "接続失敗時の再発信規制", {"規制しない", "規制する"})}};
}

}  // namespace

SheetPlan DigitalPortDialog(DigitalPort port) {
    // Indexed by the port like PortKeyword, so the titles follow the DigitalPort order.
    static constexpr const char* kTitles[] = {"ＤＡＴＡポート設定", "ＵＳＢポート設定", "ＬＡＮポート設定"};
    return Dialog(PortPage(AllDigitalFields().ports[static_cast<std::size_t>(port)]),
                  kTitles[static_cast<std::size_t>(port)], 2);
}

SheetPlan DigitalCommonDialog() { return Dialog(CommonPage(AllDigitalFields()), "デジタルポート共通設定", 3); }

SheetPlan DigitalBodSheet() {
    static constexpr const char* kPages[3] = {"CDigBod", "CDigTp", "CDigBb"};
    return BodSheet("CDigBodSheet", AllDigitalFields().bod, kPages);
}

SheetPlan LanBodSheet() {
    static constexpr const char* kPages[3] = {"CLanBod", "CLanTp", "CLanBb"};
    return BodSheet("CLanBodSheet", AllDigitalFields().bodLan, kPages);
}

SheetPlan ConnRestDialog() { return Dialog(ConnRestPage(AllDigitalFields()), "接続制限設定", 12); }

SheetPlan AutoConnectDialog() { return Dialog(AutoConnectPage(AllDigitalFields().autoConnect), "自動接続設定", 11); }

// Multiplies the percentage by 8 × 0.01 and prints it with two decimals: 50 gives "約 4.00 kbps".
// snprintf truncates any text past 31 bytes.
std::string ThroughputLabel(long percent) {
    char text[32];
    std::snprintf(text, sizeof text, "約 %.2f kbps", static_cast<double>(percent) * 8 * 0.01);
    return text;
}

}  // namespace kvx::settings
