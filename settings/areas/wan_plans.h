// The WAN connections' windows as page plans (page_plan.h).
//
// CBbandSheet "ブロードバンド設定" + the broadband port mapping: CBband, CPppOe; help 13, 14.
// CDialup1Sheet ... CDialup3Sheet "ダイヤルアップ１設定" ... + the dial-up port mapping (by
// routerActionIsRouter): CDialup1 (2, 3) "端末型接続", CDpRas "ＲＡＳ", CDpRasUser "ＲＡＳユーザ"; help 6,
// 7, 8. OK saves the RAS user page first (it writes the whole RAS group back from its private copy), then the
// RAS page, then the dial-up page. CLanConnDlg "ＬＡＮ型接続設定" (help 9) and CNetworkDlg "専用線" (help
// 10): stand-alone dialogs of one page, without a port mapping.
//
// Widgets are named after the members they edit ("providerName", "dialNumber[0]", "mask"); the RAS user
// page's controls serve all four users ("userId", "cbAddr"), its selector is "rasUserSelect". The item's
// message refuses text with a control character, so nothing typed can add a second command.
#pragma once

#include "settings/engine/group_switch.h"
#include "settings/engine/page_plan.h"

namespace kvx::settings {

constexpr int kBroadbandHelpBase = 13;
constexpr int kDialupHelpBase = 6;
constexpr int kLanTypeHelp = 9;
constexpr int kLeasedLineHelp = 10;

SheetPlan BroadbandSheet();
// Profile 1-3.
SheetPlan DialupSheet(int profile, int routerActionIsRouter);
// The RAS user page for user 0-3, and the page as a group switch over the four users.
PagePlan RasUserPage(int user);
GroupSwitch RasUserGroups();
// The one page of each dialog.
PagePlan LanTypePage();
PagePlan LeasedLinePage();

}  // namespace kvx::settings
