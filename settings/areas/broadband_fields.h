// The fields of the broadband area: one Field per member of its record group (broadband_record.h), named
// "bband.<member>" as the area table and kvxctl name them, shared by the load/store table
// (broadband_area.cpp) and the WAN page plans (wan_plans.cpp).
#pragma once

#include "settings/areas/broadband_record.h"
#include "settings/engine/field_group.h"

namespace kvx::settings {

KVX_FIELD_SET(BroadbandFieldSet, BroadbandRecord, KVX_BROADBAND_MEMBERS);

// Every field of the broadband area, built once.
const BroadbandFieldSet& AllBroadbandFields();

}  // namespace kvx::settings
