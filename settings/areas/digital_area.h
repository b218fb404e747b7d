// The load/store tables of the ISDN digital windows, one per window:
//
//   DigitalPortArea(port)   CDigPortDlg for "data", "usb" or "lan"   digital part
//   DigitalCommonArea()     CDigCommonDlg                             digital part
//   DigitalBodArea()        CDigBodSheet (keyword "digital")          digital part
//   LanBodArea()            CLanBodSheet (keyword "lan")              main part
//   AutoConnectArea()       CAutoConnDlg                              main part
#pragma once

#include "settings/areas/digital_fields.h"
#include "settings/engine/area_table.h"

namespace kvx::settings {

const AreaTable& DigitalPortArea(DigitalPort port);
const AreaTable& DigitalCommonArea();
const AreaTable& DigitalBodArea();
const AreaTable& LanBodArea();
const AreaTable& AutoConnectArea();

}  // namespace kvx::settings
