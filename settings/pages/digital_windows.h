// The ISDN digital windows (settings/areas/digital_plans.h gives their plans, digital_area.h their tables):
//
//   CDigPortDlg     the DATA, USB or LAN port (TA mode: DATA and USB; dial-up router mode: LAN)
//   CDigCommonDlg   settings common to the digital ports
//   CDigBodSheet    BOD/BACP of the TA side; CLanBodSheet the dial-up router's: pages CDigBod/CLanBod,
//                   CDigTp/CLanTp (spin arrows that wrap, the "約 %.2f kbps" label under each threshold),
//                   CDigBb/CLanBb (one radio pair per BACP answer bit)
//   CConnRestDlg    connection restriction, with "現在値クリア"
//   CAutoConnDlg    automatic connection
//
// Each Open function runs its window's whole cycle modally over parent on the process-wide link.
// "現在値クリア" sends its three commands behind the waiting window and stops at the first that fails; the
// dialog then closes as if cancelled, or, when a command failed, shows "ライトエラー" and stays open.
#pragma once

#include "settings/areas/digital_fields.h"
#include "settings/pages/plan_windows.h"

class QWidget;

namespace kvx::settings {

void OpenDigitalPortDialog(DigitalPort port, QWidget* parent);
void OpenDigitalCommonDialog(QWidget* parent);
void OpenDigitalBodSheet(QWidget* parent);
void OpenLanBodSheet(QWidget* parent);
void OpenConnRestDialog(QWidget* parent);
void OpenAutoConnectDialog(QWidget* parent);

// Every page of these windows with its layout.
std::vector<LaidOutPage> DigitalLaidOutPages();

}  // namespace kvx::settings
