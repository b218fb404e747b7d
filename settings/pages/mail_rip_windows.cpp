/*
 * Builds the layouts of the mail-arrival sheet's two pages and of the RIP dialog, then opens them
 * over an AreaDevice that reads and writes the window's area through a LinkExchange on the
 * process-wide link. The sheet asks MakeMailPage for each page: the account page becomes a
 * GroupSwitchPage built from MailAccountGroups, and every other page becomes a PlanPage. The RIP
 * dialog shows only the first page of the plan chosen by runState's sheet mode and router action.
 */
#include "settings/pages/mail_rip_windows.h"

#include "link/process_link.h"
#include "settings/areas/mail_area.h"
#include "settings/areas/rip_area.h"
#include "settings/engine/operating_modes.h"
#include "settings/engine/run_state.h"
#include "settings/pages/group_switch_page.h"
#include "settings/pages/settings_dialog.h"
#include "settings/pages/settings_sheet.h"

namespace kvx::settings {

PageLayout MailCheckLayout() {
    PageRow interval = Labelled("mailInterval", "チェック間隔");
    // The unit control stands on the interval's row, to its right.
    interval.alongside = {"mailUnit"};
    return {{QStringLiteral("メールチェック"), {Labelled("mailActive", "メールチェック"), interval}}};
}

PageLayout MailAccountLayout() {
    PageSection server{QStringLiteral("メールサーバ"),
                       {Labelled("server", "ＰＯＰ３サーバ名"), Labelled("userId", "メールアカウント名"),
                        Labelled("password", "ＰＯＰ３サーバへのパスワード")}};
    server.evenEdits = true;  // the password's shorter limit would draw it narrower than its neighbours
    // The account-name section holds the server section and the APOP group nested inside it.
    return {Holding({QStringLiteral("メール着信情報"), {Labelled("acount", "アカウントの通称")}},
                    {std::move(server), Group("apop", "ＡＰＯＰ認証")})};
}

namespace {

std::unique_ptr<SettingsPage> MakeMailPage(const PagePlan& plan) {
    // The account page's controls come from MailAccountGroups (group 0's plan), not from the plan
    // passed in; any page of another class gets MailCheckLayout.
    if (plan.className == "CDpMailUser")
        return std::make_unique<GroupSwitchPage>(MailAccountGroups(), MailAccountLayout());
    return std::make_unique<PlanPage>(plan, MailCheckLayout());
}

// Each interface's group: "動作", then the nested group "ＲＩＰ２認証" holding its radios and its key edit.
PageLayout RipLayout() {
    PageLayout layout;
    const char* const titles[] = {"ＬＡＮ０", "ＬＡＮ１", "ＷＡＮ０"};
    const RipFieldSet& f = AllRipFields();
    // The titles array holds one entry per interface, so it must have kRipInterfaceCount entries.
    for (int n = 0; n < kRipInterfaceCount; ++n) {
        const auto i = static_cast<std::size_t>(n);
        layout.push_back(Holding({QString::fromUtf8(titles[n]), {Labelled(f[i].control.name(), "動作")}, n},
                                 {{QStringLiteral("ＲＩＰ２認証"),
                                   {Labelled(f[i].security.name(), "ＲＩＰ２認証"),
                                    Labelled(f[i].key.name(), "ＲＩＰ２認証キー")}}}));
    }
    return layout;
}

}  // namespace

std::vector<LaidOutPage> RipLaidOutPages() {
    std::vector<LaidOutPage> pages;
    // The listing covers all six combinations of three modes and two router actions, and every
    // combination uses the same layout.
    for (const int mode : {kModeDialup, kModeBroadband, kModeAccessPoint}) {
        for (const int router : {0, 1}) {
            const std::string window =
                "RIP of mode " + std::to_string(mode) + " (router action " + std::to_string(router) + ")";
            AddLaidOutPages(pages, window, RipDialog(mode, router), {RipLayout()});
        }
    }
    return pages;
}

void OpenMailSheet(QWidget* parent) {
    // The exchange is declared before the sheet, so it is destroyed after it and outlives the
    // sheet's whole modal run.
    LinkExchange exchange(link::ProcessLink());
    SettingsSheet sheet(MailSheet(), AreaDevice(MailArea(), runState().sheetMode, exchange), &MakeMailPage,
                        parent);
    sheet.exec();
}

void OpenRipDialog(QWidget* parent) {
    LinkExchange exchange(link::ProcessLink());
    const RunState& state = runState();
    // The plan depends on both the current sheet mode and the router action; the dialog takes only
    // its first page.
    const SheetPlan plan = RipDialog(state.sheetMode, state.routerActionIsRouter);
    PlanDialog dialog(plan.pages.front(), RipLayout(), AreaDevice(RipArea(), state.sheetMode, exchange),
                      plan.helpBase, parent, QString::fromStdString(plan.title));
    dialog.run();
}

}  // namespace kvx::settings
