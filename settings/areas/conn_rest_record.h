// The connection-limits group of the settings record (main part): the limits of dial-up use by charge, time
// and number of calls, and when the counts are cleared. Each member is declared once, here; the record's
// struct follows (record_group.h) and so do its Fields and their names (digital_fields.h), "charge",
// "chargePeriod", ... as the tables and kvxctl name them.
//
// Adding a field: add one line to the list below, in the record's order (see "Adding a field" in
// docs/settings-areas.md for the rest of the chain).
#pragma once

#include "settings/engine/device_number.h"
#include "settings/engine/record_group.h"
#include "settings/engine/settings_record.h"

namespace kvx::settings {

// Periods are 0 a day, 1 a week, 2 a month.
#define KVX_CONN_REST_MEMBERS(VALUE, ARRAY, GROUPS)         \
    VALUE(Number32, charge) /* yen */                       \
    VALUE(Number8, chargePeriod)                            \
    VALUE(Number16, time) /* hours */                       \
    VALUE(Number8, timePeriod)                              \
    VALUE(Number16, count)                                  \
    VALUE(Number16, countMinutes)                           \
    VALUE(Number8, clrHour)                                 \
    VALUE(Number8, clrMinute)                               \
    VALUE(Number8, clrWeekday) /* 0 Sunday to 6 Saturday */ \
    VALUE(Number8, clrMonthDay)

KVX_RECORD_GROUP(ConnRestRecord, KVX_CONN_REST_MEMBERS);

// The connection limits' group in a record (record_parts.cpp); code that reaches only its members includes
// this header, not the whole record, so a field added elsewhere does not rebuild it.
ConnRestRecord& ConnRestRecordIn(SettingsRecord& record);

}  // namespace kvx::settings
