// The fields of the leased line: one Field per member of its record group (leased_line_record.h), named
// "network.<member>" as the area table and kvxctl name them, shared by the load/store table
// (leased_line_area.cpp) and the WAN page plans (wan_plans.cpp).
#pragma once

#include "settings/areas/leased_line_record.h"
#include "settings/engine/field_group.h"

namespace kvx::settings {

KVX_FIELD_SET(LeasedLineFieldSet, LeasedLineRecord, KVX_LEASED_LINE_MEMBERS);

// Every field of the leased line, built once.
const LeasedLineFieldSet& AllLeasedLineFields();

}  // namespace kvx::settings
