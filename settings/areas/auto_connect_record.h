// The automatic-connection group of the settings record (main part). Each member is declared once, here; the
// record's struct follows (record_group.h) and so do its Fields, named "autoConnect", "autoSelect" and
// "autoRedial" as the tables and kvxctl name them (digital_fields.h).
//
// Adding a field: add one line to the list below, in the record's order (see "Adding a field" in
// docs/settings-areas.md for the rest of the chain).
#pragma once

#include "settings/engine/device_number.h"
#include "settings/engine/record_group.h"
#include "settings/engine/settings_record.h"

namespace kvx::settings {

#define KVX_AUTO_CONNECT_MEMBERS(VALUE, ARRAY, GROUPS)                                      \
    VALUE(Number8, connect, "autoConnect") /* 0 manual, 1 automatic */                      \
    VALUE(Number8, select, "autoSelect")   /* 1-3 dial-up 1-3, 4 the LAN-type connection */ \
    VALUE(Number8, redial, "autoRedial")   /* 0 no restriction, 1 restricted */

KVX_RECORD_GROUP(AutoConnectRecord, KVX_AUTO_CONNECT_MEMBERS);

// The automatic connection's group in a record (record_parts.cpp); code that reaches only its members
// includes this header, not the whole record, so a field added elsewhere does not rebuild it.
AutoConnectRecord& AutoConnectRecordIn(SettingsRecord& record);

}  // namespace kvx::settings
