/*
 * Places the DHCP page's controls and builds the page as a group switch over the router's DHCP
 * groups, which both share this single layout.
 */
#include "settings/pages/rt_dhcp_page.h"

#include "settings/areas/router_plans.h"

namespace kvx::settings {

PageLayout DhcpLayout() {
    PageRow lease = Labelled("leaseTime", "リース時間");
    // The lease row shows a unit label after its control.
    lease.suffix = QStringLiteral("時間");
    return {{{},
             {Labelled("active", "ＤＨＣＰサーバ機能"), Labelled("rangeStart", "開始ＩＰアドレス"),
              Labelled("rangeEnd", "終了ＩＰアドレス"), lease, Labelled("domainName", "ＤＮＳドメイン名"),
              Labelled("dnsAddress", "ＤＮＳサーバＩＰアドレス"),
              Labelled("defaultAddress", "デフォルトゲートウェイ")}}};
}

CRtDhcp::CRtDhcp(QWidget* parent) : GroupSwitchPage(RouterDhcpGroups(), DhcpLayout(), parent) {}

}  // namespace kvx::settings
