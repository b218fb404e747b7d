// The load/store tables of the analog telephone windows:
//
//   TelArea(n)          CTel1Sheet, CTel2Sheet, CTel3Sheet (n = 0, 1, 2; keyword "tel1" ... "tel3")
//   AnalogCommonArea()  CAnalogCommonDlg
//   ShortNumArea()      CShortNumDlg
//
// All copy the analog part; none of their commands needs a restart.
#pragma once

#include <cstddef>

#include "settings/engine/area_table.h"

namespace kvx::settings {

const AreaTable& TelArea(std::size_t port);
const AreaTable& AnalogCommonArea();
const AreaTable& ShortNumArea();

}  // namespace kvx::settings
