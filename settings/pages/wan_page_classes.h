// The pages of the WAN connection sheets and the bodies of the LAN-type and leased-line dialogs. Their
// controls, values and rules come from the page plans (settings/areas/wan_plans.h); each class adds where its
// controls stand. CDpRasUser shows one of the four RAS users at a time (a group-switch page).
#pragma once

#include <memory>

#include "settings/pages/group_switch_page.h"
#include "settings/pages/plan_page.h"

namespace kvx::settings {

PageLayout BroadbandLayout();
PageLayout PppoeLayout();
PageLayout DialupLayout();
PageLayout RasLayout();
PageLayout RasUserLayout();
PageLayout LanTypeLayout();
PageLayout LeasedLineLayout();

template <PageLayout (*Layout)()>
class WanPlanPage final : public PlanPage {
  public:
    explicit WanPlanPage(PagePlan plan, QWidget* parent = nullptr)
        : PlanPage(std::move(plan), Layout(), parent) {}
};

// "ブロードバンド": the DHCP client, the wan0 address and mask, the default route, the DNS servers.
using CBband = WanPlanPage<&BroadbandLayout>;
// "ＰＰＰｏＥ": PPPoE operation, account, automatic disconnect, MTU.
using CPppOe = WanPlanPage<&PppoeLayout>;
// "端末型接続" of dial-up profiles 1 to 3.
using CDialup = WanPlanPage<&DialupLayout>;
// "ＲＡＳ": the remote-access server.
using CDpRas = WanPlanPage<&RasLayout>;

// "ＲＡＳユーザ": the four RAS users on one set of controls, chosen with "ユーザ選択" ("rasUserSelect").
class CDpRasUser final : public GroupSwitchPage {
    Q_OBJECT

  public:
    explicit CDpRasUser(QWidget* parent = nullptr);
};

// The page for a plan of the broadband and dial-up sheets, by the plan's class name; nullptr for any other.
std::unique_ptr<SettingsPage> MakeWanPage(const PagePlan& plan);

}  // namespace kvx::settings
