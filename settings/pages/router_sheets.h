// The router sheets of the three router modes, opened from the "ルータ" button of each mode's menu:
//
//   CDpRtSheet (dial-up):      CDpRtMain, CRtEther, CRtWireless, CRtDhcp, CRtDns, CRtSyslog
//   CBbRtSheet (broadband):    CBbRtMain, CRtEther, CRtWireless, CRtDhcp, CRtDns, CRtSyslog
//   CApRtSheet (access point): CApRtMain, CRtEther, CRtWireless, CRtDhcp, CApRtDns, CRtSyslog
//
// Title "ルータ設定" with the mode's port mapping; the dial-up title follows routerActionIsRouter as it is
// when the sheet is made. Help contexts 17 to 22. The sheets read and write the router area (router_area.h)
// over the given exchange, which must outlive the sheet.
#pragma once

#include <memory>

#include "settings/engine/device_exchange.h"
#include "settings/engine/operating_modes.h"
#include "settings/pages/settings_sheet.h"

namespace kvx::settings {

// The router sheet of sheetMode (1 dial-up, 2 broadband, 3 access point); nullptr for any other mode.
std::unique_ptr<SettingsSheet> MakeRouterSheet(int sheetMode, DeviceExchange& exchange,
                                               QWidget* parent = nullptr);

// The router sheet of one mode as a class of its own.
template <int Mode>
class RouterSheetOf final : public SettingsSheet {
  public:
    explicit RouterSheetOf(DeviceExchange& exchange, QWidget* parent = nullptr);
};

using CDpRtSheet = RouterSheetOf<kModeDialup>;
using CBbRtSheet = RouterSheetOf<kModeBroadband>;
using CApRtSheet = RouterSheetOf<kModeAccessPoint>;

extern template class RouterSheetOf<kModeDialup>;
extern template class RouterSheetOf<kModeBroadband>;
extern template class RouterSheetOf<kModeAccessPoint>;

}  // namespace kvx::settings
