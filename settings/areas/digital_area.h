// The load/store tables of the ISDN digital windows, one per window:
//
//   DigitalPortArea(port)   CDigPortDlg for "data", "usb" or "lan"   digital part
//   DigitalCommonArea()     CDigCommonDlg                             digital part
//   DigitalBodArea()        CDigBodSheet (keyword "digital")          digital part
//   LanBodArea()            CLanBodSheet (keyword "lan")              main part
//   ConnRestArea()          CConnRestDlg                              main part
//   AutoConnectArea()       CAutoConnDlg                              main part
//
// ClearConnRest() is the "現在値クリア" button: its three commands (ConnRestClearCommands) in order, stopping
// at the first that fails (0; 1 when all went through). They clear the values used so far, which are no
// settings, so they are not counted as changes.
#pragma once

#include <string>
#include <vector>

#include "settings/areas/digital_fields.h"
#include "settings/engine/device_exchange.h"
#include "settings/engine/area_table.h"

namespace kvx::settings {

const AreaTable& DigitalPortArea(DigitalPort port);
const AreaTable& DigitalCommonArea();
const AreaTable& DigitalBodArea();
const AreaTable& LanBodArea();
const AreaTable& ConnRestArea();
const AreaTable& AutoConnectArea();

const std::vector<std::string>& ConnRestClearCommands();
int ClearConnRest(DeviceExchange& exchange);

}  // namespace kvx::settings
