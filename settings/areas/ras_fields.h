// The fields of the remote-access server: one Field per member of its record group (ras_record.h), named
// "ras.<member>" and, for a user's, "ras.<member>[n]" (n = user index 0-3), as the area tables and kvxctl
// name them; shared by the dial-up tables (dialup_area.cpp) and the WAN page plans (wan_plans.cpp).
#pragma once

#include "settings/areas/ras_record.h"
#include "settings/engine/field_group.h"

namespace kvx::settings {

KVX_FIELD_SET(RasFieldSet, RasRecord, KVX_RAS_MEMBERS);

// Every field of the remote-access server, built once.
const RasFieldSet& AllRasFields();

}  // namespace kvx::settings
