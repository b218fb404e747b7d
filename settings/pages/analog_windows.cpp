/*
 * Builds the page layouts of the three TEL sheets, the analog common dialog and the short-number
 * dialog from the analog field sets and plans, then runs each window with its plan, layouts and
 * area table. AnalogLaidOutPages uses the same builders to list every page with its layout without
 * opening a window, so what is listed matches what is shown.
 */
#include "settings/pages/analog_windows.h"

#include "settings/areas/analog_area.h"
#include "settings/areas/analog_fields.h"
#include "settings/areas/analog_plans.h"
#include "settings/areas/record_counts.h"
#include "settings/areas/telephone_steps.h"
#include "settings/pages/plan_windows.h"

namespace kvx::settings {

namespace {

PageLayout BasicLayout(const AnalogPortFieldSet& f, const PagePlan& plan) {
    // The two talky check boxes follow the forwarding number in the plan.
    PageRow talky{plan.steps[3].widget};
    // The row is taken from fixed step indices, so inserting or reordering steps in the TEL basic
    // plan moves other widgets into it.
    talky.alongside = {plan.steps[4].widget};
    return {
        {QStringLiteral("番号登録"),
         {Labelled(f.selfAddress.name(), "自己アドレス"), Note("selfAddressNote", kSubAddressNote)}},
        {QStringLiteral("着信転送"),
         {{f.arriveTransfer.name()}, Labelled(f.transferAddress.name(), "着信転送先電話番号"), talky}},
        Group(f.globalArrive.name(), "グローバル着信"),
        Group(f.noSubaddress.name(), "サブアドレスなし着信"),
        Group(f.noticeNumber.name(), "発信者番号通知", 1),
        Group(f.ringSound.name(), "内線呼出音", 1),
        Group(f.callWaiting.name(), "コールウェイティング", 1),
    };
}

PageLayout ExtendedLayout(const AnalogPortFieldSet& f, bool sharedDisplayNote) {
    PageSection devices = Group(f.display.name(), "接続機器");
    if (sharedDisplayNote) {
        devices.rows.push_back(Note("displayNote", "・TEL2，TEL3において上記機器は同時に使用できません"));
    }
    PageRow dialTime = Labelled(f.dialTime.name(), "ダイヤル発信時間");
    dialTime.suffix = QStringLiteral("秒");
    return {devices,
            Group(f.discSignal.name(), "切断信号"),
            {QStringLiteral("ダイヤル発信時間"), {dialTime}},
            Group(f.hlc.name(), "ＨＬＣ（高位レイヤ整合性）", 1),
            Group(f.portMode.name(), "アナログポート", 1),
            Group(f.iNumber.name(), "ｉ・ナンバー", 1)};
}

PageLayout CommonLayout(const AnalogFieldSet& f) {
    PageRow delay = Labelled(f.delay.name(), "遅延回数");
    delay.suffix = QStringLiteral("回");
    PageRow frequency = Labelled(f.ringFreq.name(), "呼出音周波数");
    frequency.suffix = QStringLiteral("ヘルツ");
    return {{QStringLiteral("遅延回数"), {delay}},
            {QStringLiteral("呼出音周波数"), {frequency}},
            {QStringLiteral("なりわけ"), {{f.ringService.name()}, Labelled(f.ringSelect.name(), "鳴動音")}},
            Group(f.trouble.name(), "迷惑電話おことわり")};
}

PageLayout ShortNumLayout(const AnalogFieldSet& f) {
    std::vector<PageRow> columns[2];
    // n / 10 puts numbers 0-9 in the left column and 10-19 in the right; with only two columns,
    // there must be at most twenty short numbers.
    for (std::size_t n = 0; n < kShortNumbers; ++n) columns[n / 10].push_back({f.shortNum[n].name(), FullWidthNumber(n)});
    return {GridSection({}, {"Ｎｏ．", "電話番号"}, columns[0], 0), GridSection({}, {"Ｎｏ．", "電話番号"}, columns[1], 1),
            {{}, {Note("shortNumNote", "注意）\n・サブアドレスは「*」で区切ってください。")}}};
}

std::vector<PageLayout> TelLayouts(std::size_t port, const SheetPlan& plan) {
    const AnalogPortFieldSet& f = AllAnalogFields().tel.at(port);
    // Only ports 1 and 2 (TEL2 and TEL3) get the shared-device note; .at throws for a port past
    // the field sets.
    return {BasicLayout(f, plan.pages.at(0)), ExtendedLayout(f, port > 0)};
}

}  // namespace

std::vector<LaidOutPage> AnalogLaidOutPages() {
    std::vector<LaidOutPage> pages;
    for (std::size_t port = 0; port < AllAnalogFields().tel.size(); ++port) {
        // Each TEL sheet's plan is built once and used both for its layouts and for its listing,
        // so the step widgets named in the layout come from the same plan.
        const SheetPlan plan = TelSheet(port);
        AddLaidOutPages(pages, "TEL" + std::to_string(port + 1), plan, TelLayouts(port, plan));
    }
    AddLaidOutPages(pages, "analog common", AnalogCommonDialog(), {CommonLayout(AllAnalogFields())});
    AddLaidOutPages(pages, "short numbers", ShortNumDialog(), {ShortNumLayout(AllAnalogFields())});
    return pages;
}

void OpenTelSheet(std::size_t port, QWidget* parent) {
    // As in the listing, one plan feeds both the layouts and the sheet run.
    const SheetPlan plan = TelSheet(port);
    RunPlanSheet(plan, TelLayouts(port, plan), TelArea(port), parent);
}

void OpenAnalogCommonDialog(QWidget* parent) {
    RunPlanDialog(AnalogCommonDialog(), CommonLayout(AllAnalogFields()), AnalogCommonArea(), parent);
}

void OpenShortNumDialog(QWidget* parent) {
    RunPlanDialog(ShortNumDialog(), ShortNumLayout(AllAnalogFields()), ShortNumArea(), parent);
}

}  // namespace kvx::settings
