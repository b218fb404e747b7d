// The fields of the analog telephone windows (analog part): one Field per member of the part's groups
// (analog_record.h), named as the tables and kvxctl name them ("delay", "tel[n].selfAddress", "shortNum[n]"),
// shared by their load/store tables (analog_area.cpp) and page plans (analog_plans.cpp).
#pragma once

#include "settings/areas/analog_record.h"
#include "settings/engine/field_group.h"

namespace kvx::settings {

// tel[n]: "tel[n].selfAddress" ... for TEL1 to TEL3.
KVX_FIELD_SET(AnalogPortFieldSet, AnalogPortRecord, KVX_ANALOG_PORT_MEMBERS);

KVX_FIELD_SET(AnalogFieldSet, AnalogPart, KVX_ANALOG_MEMBERS);

const AnalogFieldSet& AllAnalogFields();

}  // namespace kvx::settings
