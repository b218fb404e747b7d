// RIP ("ルーティング設定", CRipDlg): for each of lan0, lan1 and wan0 its control (0 disabled, 1 RIP, 2 RIP2,
// 3 RIP2 compatible with RIP, 4 static), RIP2 authentication switch and key (16 characters).
//
// Load: "show rip\r", one block per interface headed by its name at the start of a line; each interface's
// "  control:", "  security:" and "  key:" are read inside its own block only. Store, one command per changed
// field, interface by interface (lan0, lan1, wan0): control, security, key. None needs a restart.
//
// Field names: "ripLan0Control", "ripLan0Security", "ripLan0Key", and likewise Lan1 and Wan0 (rip_record.h);
// they are also the widget names of the dialog's one page.
#pragma once

#include <array>

#include "settings/areas/rip_record.h"
#include "settings/engine/area_table.h"
#include "settings/engine/field_group.h"
#include "settings/engine/page_plan.h"

namespace kvx::settings {

// The interfaces in record and store order.
extern const std::array<const char*, kRipInterfaceCount> kRipInterfaces;

// One interface's fields: "ripLan0Control" ...
KVX_FIELD_SET(RipInterfaceFieldSet, RipInterface, KVX_RIP_INTERFACE_MEMBERS);
// The fields of lan0, lan1 and wan0, in record order.
using RipFieldSet = std::array<RipInterfaceFieldSet, kRipInterfaceCount>;

const RipFieldSet& AllRipFields();
const AreaTable& RipArea();
// The dialog as a one-page plan (help context 23); its title follows the operating area.
SheetPlan RipDialog(int sheetMode, int routerActionIsRouter);

}  // namespace kvx::settings
