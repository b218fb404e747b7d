// The pages of the three router sheets (router_sheets.h). Their controls, values and rules come from the
// engine's page plans (router_plans.h); each page class adds where its controls stand. CRtDhcp, which keeps
// both DHCP groups while it shows one, has a class of its own (rt_dhcp_page.h).
#pragma once

#include <memory>

#include "settings/pages/plan_page.h"

namespace kvx::settings {

// A plan page laid out by one of the layouts below.
template <PageLayout (*Layout)()>
class RouterPlanPage final : public PlanPage {
  public:
    explicit RouterPlanPage(PagePlan plan, QWidget* parent = nullptr)
        : PlanPage(std::move(plan), Layout(), parent) {}
};

PageLayout AccessPointMainLayout();
PageLayout BroadbandMainLayout();
PageLayout DialupMainLayout();
PageLayout EtherLayout();
PageLayout WirelessLayout();
PageLayout DnsLayout();
PageLayout AccessPointDnsLayout();
PageLayout SyslogLayout();

// "本体" of the access point: LAN0 address and mask, router name, default gateway.
using CApRtMain = RouterPlanPage<&AccessPointMainLayout>;
// "本体" of the broadband router: LAN0, router name, IP filter, NAT, IP masquerade.
using CBbRtMain = RouterPlanPage<&BroadbandMainLayout>;
// "本体" of the dial-up router: LAN0, LAN1, router name, wired-wireless operation, switch, NAT, masquerade,
// IP filter, buzzer.
using CDpRtMain = RouterPlanPage<&DialupMainLayout>;
// "有線ＬＡＮ情報": the wired port's connection type.
using CRtEther = RouterPlanPage<&EtherLayout>;
// "無線ＬＡＮ情報": ESS-ID, channel, thresholds, MAC filter, WEP with its four keys.
using CRtWireless = RouterPlanPage<&WirelessLayout>;
// "ＤＮＳサーバ": DNS forwarding.
using CRtDns = RouterPlanPage<&DnsLayout>;
// "ＤＮＳサーバ" of the access point: DNS forwarding and the two DNS server addresses.
using CApRtDns = RouterPlanPage<&AccessPointDnsLayout>;
// "ＳＹＳＬＯＧ": syslog switch, levels, host address, facility.
using CRtSyslog = RouterPlanPage<&SyslogLayout>;

// The page for a plan of the router sheets, by the plan's class name; nullptr for any other plan.
std::unique_ptr<SettingsPage> MakeRouterPage(const PagePlan& plan);

}  // namespace kvx::settings
