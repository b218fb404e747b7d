// The router sheets of the three router modes as page plans (page_plan.h).
//
// CApRtSheet (access point): CApRtMain, CRtEther, CRtWireless, CRtDhcp, CApRtDns, CRtSyslog.
// CBbRtSheet (broadband):    CBbRtMain, CRtEther, CRtWireless, CRtDhcp, CRtDns, CRtSyslog.
// CDpRtSheet (dial-up):      CDpRtMain, CRtEther, CRtWireless, CRtDhcp, CRtDns, CRtSyslog.
// Title "ルータ設定" with the port mapping; help contexts 17 + page index; OK and Cancel read "更新" and
// "戻る".
//
// CRtDhcp shows one DHCP group at a time (combo "経路選択": "lan0", "lan1"): a group switch
// (group_switch.h) over RouterDhcpPage(0) and RouterDhcpPage(1). The sheet lists the lan0 plan.
//
// Adding an area: write a file like this one for its sheets or dialogs.
#pragma once

#include <string>
#include <vector>

#include "settings/engine/group_switch.h"
#include "settings/engine/operating_modes.h"
#include "settings/engine/page_plan.h"

namespace kvx::settings {

constexpr int kRouterHelpBase = 17;

// The router sheet of a router mode (1 dial-up, 2 broadband, 3 access point); no pages for any other mode.
SheetPlan RouterSheet(int sheetMode, int routerActionIsRouter);

// "ルータ設定" + the port mapping of the mode.
std::string RouterSheetTitle(int sheetMode, int routerActionIsRouter);

// The DHCP page's steps for group 0 (lan0) or 1 (lan1).
PagePlan RouterDhcpPage(int group);

// The items of the DHCP page's group selector.
const std::vector<std::string>& DhcpGroupItems();

// The DHCP page as a group switch over lan0 and lan1 (selector "dhcpLanSelect", "経路選択").
GroupSwitch RouterDhcpGroups();

}  // namespace kvx::settings
