/*
 * Builds the layouts of the digital-line windows from their field sets and plans and runs each
 * window with its plan and area table. The data, USB and LAN port dialogs share one builder, and
 * so do the two BOD sheets, which differ only in plan, field set and area; their BACP page is
 * built from the plan's steps. The connection-limit dialog is its own PlanDialog subclass, adding
 * a button that sends the clear commands over a fresh link exchange. DigitalLaidOutPages runs the
 * same builders to list every page without opening a window.
 */
#include "settings/pages/digital_windows.h"

#include <QPointer>

#include "link/process_link.h"
#include "settings/areas/digital_area.h"
#include "settings/areas/digital_plans.h"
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
         {{f.arriveTransfer.name()}, Labelled(f.transferAddress.name(), "着信転送先電話番号")}},
        Group(f.globalArrive.name(), "グローバル着信"),
        Group(f.noSubaddress.name(), "サブアドレスなし着信"),
        Group(f.noticeNumber.name(), "発信者番号通知", 1),
        Group(f.iNumber.name(), "ｉ・ナンバー", 1),
        Group(f.hlc.name(), "ＨＬＣ（高位レイヤ整合性）", 1),
    };
}

PageLayout CommonLayout(const DigitalPortsFieldSet& f) {
    PageRow discTime = Labelled(f.discTime.name(), "切断時間");
    discTime.suffix = QStringLiteral("分");
    return {Group(f.digArrive.name(), "デジタル着信優先"),
            Group(f.piafs.name(), "ＰＩＡＦＳ"),
            Group(f.usedPort.name(), "専用線使用ポート"),
            Group(f.digitalNetwork.name(), "簡易専用線接続", 1),
            {QStringLiteral("切断までの待ち時間"), {discTime}, 1}};
}

PageLayout BodLayout(const BodFieldSet& f) {
    return {Group(f.chanel.name(), "初期接続チャネル数"), Group(f.rcBod.name(), "リソースBODの設定"),
            Group(f.tputActive.name(), "スループットＢＯＤ"), Group(f.bacpActive.name(), "ＢＡＣＰ／ＢＡＰ")};
}

// One side of the throughput page: its direction group, then the three numbers; the threshold has the kbps
// label under it. The two sides stand side by side, their long direction choices one under the other.
PageSection ThroughputSide(const char* title, const Field& direction, const Field& rate, const Field& time,
                           const Field& holding, int column) {
    PageRow threshold = Labelled(rate.name(), "しきい値");
    threshold.suffix = QStringLiteral("％");
    threshold.live = LiveLabel{rate.name(), "約 %.2f kbps", 8 * 0.01};
    PageRow evaluation = Labelled(time.name(), "評価時間");
    evaluation.suffix = QStringLiteral("秒");
    PageRow holdingTime = Labelled(holding.name(), "最小保持時間");
    holdingTime.suffix = QStringLiteral("秒");
    // The side's title section takes the column passed in, 0 for adding and 1 for deleting, and
    // holds the direction group above the three numbers.
    return Holding({QString::fromUtf8(title), {}, column},
                   {Group(direction.name(), "評価方向"), {{}, {threshold, evaluation, holdingTime}}});
}

PageLayout ThroughputLayout(const BodFieldSet& f) {
    return {ThroughputSide("スループットＢＯＤ　チャネル追加", f.addEvaDir, f.addStandRate, f.addEvaTime, f.addMinTime, 0),
            ThroughputSide("スループットＢＯＤ　チャネル削除", f.delEvaDir, f.delStandRate, f.delEvaTime, f.delMinTime, 1)};
}

// "発信側" and "着信側", each holding its three radio pairs in a group titled by the answer's name without its
// side ("発信側チャネル追加" -> "チャネル追加").
PageLayout BacpLayout(const PagePlan& plan) {
    // The two side sections start empty in columns 0 and 1, and the loop fills their inner groups.
    PageLayout layout{{QStringLiteral("発信側"), {}, 0}, {QStringLiteral("着信側"), {}, 1}};
    for (std::size_t i = 0; i < plan.steps.size(); ++i) {
        const SaveStep& step = plan.steps[i];
        // Steps 0-2 belong to the calling side and every later step to the receiving side.
        const std::string side = i < 3 ? "発信側" : "着信側";
        // The side name is cut off by its byte length, so each step's item must begin with that
        // side's name. "発信側チャネル追加" becomes "チャネル追加", and an item shorter than the prefix throws.
        const std::string title = step.item.substr(side.size());
        layout[i < 3 ? 0 : 1].inner.push_back(Group(step.widget, title.c_str()));
    }
    return layout;
}

PageLayout ConnRestLayout(const ConnRestFieldSet& f) {
    PageRow charge = Labelled(f.charge.name(), "回線使用料");
    charge.suffix = QStringLiteral("円");
    // The period choice stands beside the charge edit, after its "円" suffix.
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

PageLayout AutoConnectLayout(const AutoConnectFieldSet& f) {
    return {{QStringLiteral("接続先"), {{f.connect.name()}, {f.select.name()}}},
            Group(f.redial.name(), "接続失敗時の再発信規制")};
}

std::vector<PageLayout> BodLayouts(const SheetPlan& plan, const BodFieldSet& f) {
    // The BACP layout comes from the plan's third page; .at throws if the plan has fewer pages.
    return {BodLayout(f), ThroughputLayout(f), BacpLayout(plan.pages.at(2))};
}

// Both the digital and the LAN BOD sheets come here, differing only in plan, field set and area
// table.
void RunBodSheet(const SheetPlan& plan, const BodFieldSet& f, const AreaTable& area, QWidget* parent) {
    RunPlanSheet(plan, BodLayouts(plan, f), area, parent);
}

PageLayout PortLayoutOf(DigitalPort port) {
    // The port's enum value is used as the index, so DigitalPort's order must match the order of
    // the ports field sets.
    return PortLayout(AllDigitalFields().ports[static_cast<std::size_t>(port)]);
}

class ConnRestDialogWindow final : public PlanDialog {
  public:
    explicit ConnRestDialogWindow(QWidget* parent)
        : PlanDialog(ConnRestDialog().pages.front(), ConnRestLayout(AllDigitalFields()),
                     LinkAreaDevice(ConnRestArea(), runState().sheetMode, link::ProcessLink()),
                     ConnRestDialog().helpBase, parent, Text(ConnRestDialog().title)) {
        // The button's handler returns clearCurrentValues's result, which decides whether the
        // dialog closes.
        addExtraButton(QStringLiteral("現在値クリア"), "clearButton", [this] { return clearCurrentValues(); });
    }

  private:
    // True when all three commands went through (the dialog then closes as if cancelled).
    bool clearCurrentValues() {
        LinkExchange exchange(link::ProcessLink());
        // The QPointer clears itself if the wait dialog is deleted while ClearConnRest runs, so
        // dismiss never gets a dangling pointer.
        QPointer<ui::WaitDialog> wait = ui::WaitDialog::open(this);
        const int result = ClearConnRest(exchange);
        ui::WaitDialog::dismiss(wait);
        // Only 1 counts as success; any other result shows the write error and returns false, so
        // the dialog does not close.
        if (result == 1) return true;
        ui::showMessage(this, ProductTitle(), QStringLiteral("ライトエラー"), ui::MessageIcon::Stop);
        return false;
    }
};

}  // namespace

std::vector<LaidOutPage> DigitalLaidOutPages() {
    std::vector<LaidOutPage> pages;
    // The three ports are listed in a fixed order, each page named by its keyword plus " port".
    for (const DigitalPort port : {DigitalPort::kData, DigitalPort::kUsb, DigitalPort::kLan})
        AddLaidOutPages(pages, std::string(PortKeyword(port)) + " port", DigitalPortDialog(port),
                        {PortLayoutOf(port)});
    AddLaidOutPages(pages, "digital common", DigitalCommonDialog(), {CommonLayout(AllDigitalFields())});
    // Each BOD plan is kept in a local, so the listed pages and the BACP layout built from its
    // steps come from one plan.
    const SheetPlan bod = DigitalBodSheet();
    AddLaidOutPages(pages, "digital BOD", bod, BodLayouts(bod, AllDigitalFields().bod));
    const SheetPlan lanBod = LanBodSheet();
    AddLaidOutPages(pages, "LAN BOD", lanBod, BodLayouts(lanBod, AllDigitalFields().bodLan));
    AddLaidOutPages(pages, "connection limits", ConnRestDialog(), {ConnRestLayout(AllDigitalFields())});
    AddLaidOutPages(pages, "automatic connection", AutoConnectDialog(),
                    {AutoConnectLayout(AllDigitalFields().autoConnect)});
    return pages;
}

void OpenDigitalPortDialog(DigitalPort port, QWidget* parent) {
    RunPlanDialog(DigitalPortDialog(port), PortLayoutOf(port), DigitalPortArea(port), parent);
}

void OpenDigitalCommonDialog(QWidget* parent) {
    RunPlanDialog(DigitalCommonDialog(), CommonLayout(AllDigitalFields()), DigitalCommonArea(), parent);
}

void OpenDigitalBodSheet(QWidget* parent) {
    RunBodSheet(DigitalBodSheet(), AllDigitalFields().bod, DigitalBodArea(), parent);
}

void OpenLanBodSheet(QWidget* parent) { RunBodSheet(LanBodSheet(), AllDigitalFields().bodLan, LanBodArea(), parent); }

// Built and run directly as a temporary instead of through RunPlanDialog, so the extra clear
// button is part of the window.
void OpenConnRestDialog(QWidget* parent) { ConnRestDialogWindow(parent).run(); }

void OpenAutoConnectDialog(QWidget* parent) {
    RunPlanDialog(AutoConnectDialog(), AutoConnectLayout(AllDigitalFields().autoConnect), AutoConnectArea(),
                  parent);
}

}  // namespace kvx::settings
