// The ISDN digital windows as plans (page_plan.h):
//
//   CDigPortDlg     "ＤＡＴＡポート設定" / "ＵＳＢポート設定" / "ＬＡＮポート設定"   help 2
//   CDigCommonDlg   "デジタルポート共通設定"                                      help 3
//   CDigBodSheet    "ＢＯＤ／ＢＡＣＰ設定": CDigBod, CDigTp, CDigBb                 help 39, 4, 5
//   CLanBodSheet    the same pages for the dial-up router: CLanBod, CLanTp, CLanBb
//   CConnRestDlg    "接続制限設定"                                                help 12
//   CAutoConnDlg    "自動接続設定"                                                help 11
//
// A dialog is a plan of one page named after the dialog. The throughput page shows the holding times in
// seconds (the field times 5) with spin arrows that wrap, and forces throughput BOD on when either direction
// evaluates; the BACP page edits one bit of the answer sets per radio pair.
#pragma once

#include "settings/areas/digital_fields.h"
#include "settings/engine/page_plan.h"

namespace kvx::settings {

SheetPlan DigitalPortDialog(DigitalPort port);
SheetPlan DigitalCommonDialog();
SheetPlan DigitalBodSheet();
SheetPlan LanBodSheet();
SheetPlan ConnRestDialog();
SheetPlan AutoConnectDialog();

// The throughput label under a threshold of `percent`: "約 %.2f kbps" of percent x 8 x 0.01.
std::string ThroughputLabel(long percent);

}  // namespace kvx::settings
