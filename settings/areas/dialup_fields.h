// The fields of the dial-up profiles: one Field per member of a profile (dialup_record.h), named
// "dialup[p].<member>" (p = profile 1-4) as the area tables and kvxctl name them, shared by the load/store
// tables (dialup_area.cpp) and the WAN page plans (wan_plans.cpp).
#pragma once

#include "settings/areas/dialup_record.h"
#include "settings/engine/field_group.h"

namespace kvx::settings {

KVX_FIELD_SET(DialupFieldSet, DialupProfile, KVX_DIALUP_MEMBERS);

// Every field of profile 1-4, built once.
const DialupFieldSet& AllDialupFields(int profile);

}  // namespace kvx::settings
