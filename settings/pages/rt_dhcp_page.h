// CRtDhcp "ＤＨＣＰサーバ": the DHCP servers of lan0 and lan1 on one set of controls, a group switch
// (group_switch_page.h) over the two groups of RouterDhcpGroups(): the combo "経路選択" ("lan0", "lan1";
// object name "dhcpLanSelect") chooses the group shown; every change of it, by the list, the wheel or the
// keyboard, first keeps the shown group's edits in the page's private copy.
#pragma once

#include "settings/pages/group_switch_page.h"

namespace kvx::settings {

// Where the DHCP page's controls stand (each group's plan names the same controls).
PageLayout DhcpLayout();

class CRtDhcp final : public GroupSwitchPage {
    Q_OBJECT

  public:
    explicit CRtDhcp(QWidget* parent = nullptr);
};

}  // namespace kvx::settings
