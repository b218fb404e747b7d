// The clock area's group of the settings record: the device clock as the clock dialog edits it. Each member
// is declared once, here; the record's struct follows (record_group.h) and so do the clock's Fields and their
// names (device_clock.cpp).
//
// deviceDate ("YYYY/MM/DD Www") and deviceTime ("hh:mm:ss") are read for display only; they are never
// compared.
//
// Adding a field: add one line to the list below, in the record's order (see "Adding a field" in
// router_fields.h for the rest of the chain).
#pragma once

#include <string>

#include "settings/engine/device_number.h"
#include "settings/engine/record_group.h"
#include "settings/engine/settings_record.h"

namespace kvx::settings {

#define KVX_CLOCK_MEMBERS(VALUE, ARRAY, GROUPS)                                       \
    VALUE(Number8, daytimeAction) /* 0 from the PC, 1 manual, 2 from a time server */ \
    VALUE(std::string, daytimeServer)                                                 \
    VALUE(Number16, daytimeInterval)                                                  \
    VALUE(Number8, daytimeUnit) /* 0 minutes, 1 hours, 2 days */                      \
    VALUE(std::string, deviceDate)                                                    \
    VALUE(std::string, deviceTime)

KVX_RECORD_GROUP(ClockRecord, KVX_CLOCK_MEMBERS);

// The clock's group in a record (record_parts.cpp); code that reaches only the clock's members includes this
// header, not the whole record, so a field added elsewhere does not rebuild it.
ClockRecord& ClockRecordIn(SettingsRecord& record);

}  // namespace kvx::settings
