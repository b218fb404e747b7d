// The WAN connection windows and their openers:
//
//   CBbandSheet                       broadband router menu "ブロードバンド"       CBband, CPppOe
//   CDialup1Sheet ... CDialup3Sheet   dial-up submenu "ダイヤルアップ１" ...      CDialupN, CDpRas,
//   CDpRasUser CLanConnDlg                       dial-up submenu "ＬＡＮ型接続"              one page
//   CNetworkDlg                       dial-up router menu "専用線"                one page
//
// Each runs the whole cycle of its kind (settings_sheet.h, settings_dialog.h) over the given exchange, which
// must outlive the window. The dial-up sheets take their title from routerActionIsRouter as it is when they
// are made. The openers use the process-wide link and the current sheet mode.
#pragma once

#include <memory>

#include "settings/engine/device_exchange.h"
#include "settings/pages/settings_dialog.h"
#include "settings/pages/settings_sheet.h"

namespace kvx::settings {

class CBbandSheet final : public SettingsSheet {
  public:
    explicit CBbandSheet(DeviceExchange& exchange, QWidget* parent = nullptr);
};

// Dial-up profile 1-3.
template <int Profile>
class CDialupSheet final : public SettingsSheet {
  public:
    explicit CDialupSheet(DeviceExchange& exchange, QWidget* parent = nullptr);
};
using CDialup1Sheet = CDialupSheet<1>;
using CDialup2Sheet = CDialupSheet<2>;
using CDialup3Sheet = CDialupSheet<3>;
extern template class CDialupSheet<1>;
extern template class CDialupSheet<2>;
extern template class CDialupSheet<3>;

class CLanConnDlg final : public PlanDialog {
    Q_OBJECT

  public:
    explicit CLanConnDlg(DeviceExchange& exchange, QWidget* parent = nullptr);
};

class CNetworkDlg final : public PlanDialog {
    Q_OBJECT

  public:
    explicit CNetworkDlg(DeviceExchange& exchange, QWidget* parent = nullptr);
};

void OpenBroadbandSheet(QWidget* parent);
// Profile 1-3.
void OpenDialupSheet(int profile, QWidget* parent);
void OpenLanConnectionDialog(QWidget* parent);
void OpenLeasedLineDialog(QWidget* parent);

}  // namespace kvx::settings
