// RIP's members of the settings record: one group per interface, rip[0] lan0, rip[1] lan1, rip[2] wan0, held
// in the main part. Each member is declared once, here; the record's struct follows (record_group.h) and so
// do RIP's Fields (rip_area.h). An interface's fields are named "rip" + its caption + the name its line
// gives: "ripLan0Control", "ripLan0Security", "ripLan0Key", and likewise Lan1 and Wan0, as the table, the
// dialog's widgets and kvxctl name them.
//
// Adding a field: add one line to the list below, in the record's order (see "Adding a field" in
// docs/settings-areas.md for the rest of the chain).
#pragma once

#include <array>
#include <string>

#include "settings/engine/device_number.h"
#include "settings/engine/record_group.h"
#include "settings/engine/settings_record.h"

namespace kvx::settings {

#define KVX_RIP_INTERFACE_MEMBERS(VALUE, ARRAY, GROUPS)                                                      \
    VALUE(Number8, control, "Control") /* 0 disabled, 1 RIP, 2 RIP2, 3 RIP2 compatible with RIP, 4 static */ \
    VALUE(Number8, security, "Security") /* switch: RIP2 authentication */                                   \
    VALUE(std::string, key, "Key")       /* 16 */

KVX_RECORD_GROUP(RipInterface, KVX_RIP_INTERFACE_MEMBERS);

constexpr int kRipInterfaceCount = 3;
using RipInterfaces = std::array<RipInterface, kRipInterfaceCount>;

// RIP's interfaces in a record (record_parts.cpp); code that reaches only RIP's members includes this header,
// not the whole record, so a field added elsewhere does not rebuild it.
RipInterfaces& RipInterfacesIn(SettingsRecord& record);

}  // namespace kvx::settings
