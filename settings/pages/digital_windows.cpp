#include "settings/pages/digital_windows.h"

#include <QPointer>

#include "link/process_link.h"
#include "settings/areas/digital_area.h"
#include "settings/areas/digital_pages.h"
#include "settings/areas/telephone_steps.h"
#include "settings/engine/run_state.h"
#include "settings/pages/plan_windows.h"
#include "settings/pages/product_identity.h"
#include "settings/pages/settings_dialog.h"
#include "ui/messages.h"
#include "ui/wait_dialog.h"

namespace kvx::settings {

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

PageLayout PortLayout(const DigitalPortFieldSet& f) {
    return {
        {QStringLiteral("番号登録"),
         {Labelled(f.selfAddress.name(), "自己アドレス"), Note("selfAddressNote", kSubAddressNote)}},
        {QStringLiteral("着信転送"),
         {{f.arriveTransfer.name(), QStringLiteral("着信転送")},
          Labelled(f.transferAddress.name(), "着信転送先電話番号")}},
        {{}, {{f.globalArrive.name()}, {f.noSubaddress.name()}}},
        {{}, {{f.noticeNumber.name()}, {f.iNumber.name()}, {f.hlc.name()}}, 1},
    };
}

PageLayout CommonLayout(const DigitalFieldSet& f) {
    PageRow discTime = Labelled(f.discTime.name(), "切断時間");
    discTime.suffix = QStringLiteral("分");
    return {{{}, {{f.digArrive.name()}, {f.piafs.name()}, {f.usedPort.name()}}},
            {{}, {{f.digitalNetwork.name()}, discTime}, 1}};
}

PageLayout BodLayout(const BodFieldSet& f) {
    return {{{}, {{f.chanel.name()}, {f.rcBod.name()}, {f.tputActive.name()}, {f.bacpActive.name()}}}};
}

// One side of the throughput page; its threshold has the kbps label under it. The two sides stand one under
// the other, so that the four long direction choices of each keep their whole text.
PageSection ThroughputSide(const char* title, const Field& direction, const Field& rate, const Field& time,
                           const Field& holding, int column) {
    PageRow threshold = Labelled(rate.name(), "しきい値");
    threshold.suffix = QStringLiteral("％");
    threshold.live = LiveLabel{rate.name(), "約 %.2f kbps", 8 * 0.01};
    PageRow evaluation = Labelled(time.name(), "評価時間");
    evaluation.suffix = QStringLiteral("秒");
    PageRow holdingTime = Labelled(holding.name(), "最小保持時間");
    holdingTime.suffix = QStringLiteral("秒");
    return {QString::fromUtf8(title), {{direction.name()}, threshold, evaluation, holdingTime}, column};
}

PageLayout ThroughputLayout(const BodFieldSet& f) {
    return {ThroughputSide("スループットＢＯＤ　チャネル追加", f.addEvaDir, f.addStandRate, f.addEvaTime, f.addMinTime, 0),
            ThroughputSide("スループットＢＯＤ　チャネル削除", f.delEvaDir, f.delStandRate, f.delEvaTime, f.delMinTime, 0)};
}

PageLayout BacpLayout(const PagePlan& plan) {
    PageLayout layout{{QStringLiteral("発信側"), {}, 0}, {QStringLiteral("着信側"), {}, 1}};
    for (std::size_t i = 0; i < plan.steps.size(); ++i) {
        const SaveStep& step = plan.steps[i];
        // The label is the answer's name without its side ("発信側チャネル追加" -> "チャネル追加").
        const std::string side = i < 3 ? "発信側" : "着信側";
        layout[i < 3 ? 0 : 1].rows.push_back({step.widget, Text(step.item.substr(side.size()))});
    }
    return layout;
}

PageLayout ConnRestLayout(const DigitalFieldSet& f) {
    PageRow charge = Labelled(f.charge.name(), "回線使用料");
    charge.suffix = QStringLiteral("円");
    charge.alongside = {f.chargePeriod.name()};
    PageRow time = Labelled(f.time.name(), "接続時間");
    time.suffix = QStringLiteral("時間");
    time.alongside = {f.timePeriod.name()};
    PageRow count = Labelled(f.count.name(), "接続回数");
    count.suffix = QStringLiteral("回　／");
    count.alongside = {f.countMinutes.name()};
    count.trailing = QStringLiteral("分");
    PageRow day = Labelled(f.clrHour.name(), "日");
    day.suffix = QStringLiteral("時");
    day.alongside = {f.clrMinute.name()};
    day.trailing = QStringLiteral("分");
    PageRow week = Labelled(f.clrWeekday.name(), "週");
    week.suffix = QStringLiteral("曜日");
    PageRow month = Labelled(f.clrMonthDay.name(), "月");
    month.suffix = QStringLiteral("日");
    return {{QStringLiteral("回線使用料"), {charge}},
            {QStringLiteral("接続時間"), {time}},
            {QStringLiteral("接続回数"), {count}},
            {QStringLiteral("クリア機能"), {day, week, month}}};
}

PageLayout AutoConnectLayout(const DigitalFieldSet& f) {
    return {{QStringLiteral("接続先"), {{f.autoConnect.name(), QStringLiteral("接続")}, {f.autoSelect.name()}}},
            {{}, {{f.autoRedial.name()}}}};
}

void RunBodSheet(const SheetPlan& plan, const BodFieldSet& f, const AreaTable& area, QWidget* parent) {
    RunPlanSheet(plan, {BodLayout(f), ThroughputLayout(f), BacpLayout(plan.pages.at(2))}, area, parent);
}

class ConnRestDialogWindow final : public PlanDialog {
  public:
    explicit ConnRestDialogWindow(QWidget* parent)
        : PlanDialog(ConnRestDialog().pages.front(), ConnRestLayout(DigitalFieldList()),
                     LinkAreaDevice(ConnRestArea(), runState().sheetMode, link::ProcessLink()),
                     ConnRestDialog().helpBase, parent, Text(ConnRestDialog().title)) {
        addExtraButton(QStringLiteral("現在値クリア"), "clearButton", [this] { return clearCurrentValues(); });
    }

  private:
    // True when all three commands went through (the dialog then closes as if cancelled).
    bool clearCurrentValues() {
        LinkExchange exchange(link::ProcessLink());
        QPointer<ui::WaitDialog> wait = ui::WaitDialog::open(this);
        const int result = ClearConnRest(exchange);
        ui::WaitDialog::dismiss(wait);
        if (result == 1) return true;
        ui::showMessage(this, ProductTitle(), QStringLiteral("ライトエラー"), ui::MessageIcon::Stop);
        return false;
    }
};

}  // namespace

void OpenDigitalPortDialog(DigitalPort port, QWidget* parent) {
    RunPlanDialog(DigitalPortDialog(port), PortLayout(DigitalFieldList().ports[static_cast<std::size_t>(port)]),
              DigitalPortArea(port), parent);
}

void OpenDigitalCommonDialog(QWidget* parent) {
    RunPlanDialog(DigitalCommonDialog(), CommonLayout(DigitalFieldList()), DigitalCommonArea(), parent);
}

void OpenDigitalBodSheet(QWidget* parent) {
    RunBodSheet(DigitalBodSheet(), DigitalFieldList().bod, DigitalBodArea(), parent);
}

void OpenLanBodSheet(QWidget* parent) { RunBodSheet(LanBodSheet(), DigitalFieldList().bodLan, LanBodArea(), parent); }

void OpenConnRestDialog(QWidget* parent) { ConnRestDialogWindow(parent).run(); }

void OpenAutoConnectDialog(QWidget* parent) {
    RunPlanDialog(AutoConnectDialog(), AutoConnectLayout(DigitalFieldList()), AutoConnectArea(), parent);
}

}  // namespace kvx::settings
