#include "settings/pages/analog_windows.h"

#include "settings/areas/analog_area.h"
#include "settings/areas/analog_fields.h"
#include "settings/areas/analog_pages.h"
#include "settings/areas/telephone_steps.h"
#include "settings/pages/plan_windows.h"

namespace kvx::settings {

namespace {

PageLayout BasicLayout(const AnalogPortFieldSet& f, const PagePlan& plan) {
    // The two talky check boxes follow the forwarding number in the plan.
    PageRow talky{plan.steps[3].widget};
    talky.alongside = {plan.steps[4].widget};
    return {
        {QStringLiteral("番号登録"),
         {Labelled(f.selfAddress.name(), "自己アドレス"), Note("selfAddressNote", kSubAddressNote)}},
        {QStringLiteral("着信転送"),
         {{f.arriveTransfer.name(), QStringLiteral("着信転送")}, Labelled(f.transferAddress.name(), "着信転送先電話番号"),
          talky}},
        {{}, {{f.globalArrive.name()}, {f.noSubaddress.name()}, {f.noticeNumber.name()}}},
        {{}, {{f.ringSound.name()}, {f.callWaiting.name()}}, 1},
    };
}

PageLayout ExtendedLayout(const AnalogPortFieldSet& f, bool sharedDisplayNote) {
    PageSection devices{{}, {{f.display.name()}}};
    if (sharedDisplayNote) {
        devices.rows.push_back(Note("displayNote", "・TEL2，TEL3において上記機器は同時に使用できません"));
    }
    PageRow dialTime = Labelled(f.dialTime.name(), "ダイヤル発信時間");
    dialTime.suffix = QStringLiteral("秒");
    // One column: the connected-device and i-number choices are long and need the page's whole width.
    return {devices, {{}, {{f.discSignal.name()}, dialTime, {f.hlc.name()}, {f.portMode.name()}, {f.iNumber.name()}}}};
}

PageLayout CommonLayout(const AnalogFieldSet& f) {
    PageRow delay = Labelled(f.delay.name(), "遅延回数");
    delay.suffix = QStringLiteral("回");
    PageRow frequency = Labelled(f.ringFreq.name(), "呼出音周波数");
    frequency.suffix = QStringLiteral("ヘルツ");
    return {{{}, {delay, frequency}},
            {QStringLiteral("なりわけ"), {{f.ringService.name()}, Labelled(f.ringSelect.name(), "鳴動音")}},
            {{}, {{f.trouble.name()}}}};
}

PageLayout ShortNumLayout(const AnalogFieldSet& f) {
    std::vector<PageRow> columns[2];
    for (std::size_t n = 0; n < kShortNumbers; ++n) columns[n / 10].push_back({f.shortNum[n].name(), FullWidthNumber(n)});
    return {GridSection({}, {"Ｎｏ．", "電話番号"}, columns[0], 0), GridSection({}, {"Ｎｏ．", "電話番号"}, columns[1], 1),
            {{}, {Note("shortNumNote", "注意）\n・サブアドレスは「*」で区切ってください。")}}};
}

}  // namespace

void OpenTelSheet(std::size_t port, QWidget* parent) {
    const AnalogPortFieldSet& f = AnalogFieldList().tel.at(port);
    const SheetPlan plan = TelSheet(port);
    RunPlanSheet(plan, {BasicLayout(f, plan.pages.at(0)), ExtendedLayout(f, port > 0)}, TelArea(port), parent);
}

void OpenAnalogCommonDialog(QWidget* parent) {
    RunPlanDialog(AnalogCommonDialog(), CommonLayout(AnalogFieldList()), AnalogCommonArea(), parent);
}

void OpenShortNumDialog(QWidget* parent) {
    RunPlanDialog(ShortNumDialog(), ShortNumLayout(AnalogFieldList()), ShortNumArea(), parent);
}

}  // namespace kvx::settings
