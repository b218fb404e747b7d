// The remote-access server's group of the settings record: the server and its users 1-4, each user's values
// held as one array per member (userId[n] is user n + 1's). Each member is declared once, here; the record's
// struct follows (record_group.h) and so do the server's Fields and their names (ras_fields.h). Switches and
// choices are 8-bit, times 16-bit (device_number.h: held as the device reports them).
//
// Adding a field: add one line to the list below, in the record's order (see "Adding a field" in
// router_fields.h for the rest of the chain).
#pragma once

#include <string>

#include "settings/engine/device_number.h"
#include "settings/engine/record_group.h"
#include "settings/engine/settings_record.h"

namespace kvx::settings {

constexpr int kRasUsers = 4;

#define KVX_RAS_MEMBERS(VALUE, ARRAY, GROUPS)                                       \
    VALUE(Number8, rasActive)                                                       \
    VALUE(Number8, rasCourse) /* 0 lan0, 1 lan1 */                                  \
    VALUE(Number8, rmtSel)    /* caller address: 0 given, 1 from the DHCP server */ \
    VALUE(std::string, rmtAddr)                                                     \
    VALUE(Number8, mode)                                                            \
    VALUE(Number8, protocol)                                                        \
    VALUE(Number8, autoDisc)                                                        \
    VALUE(Number16, discTime)                                                       \
    VALUE(Number8, callback)                                                        \
    ARRAY(std::string, userId, kRasUsers)                                           \
    ARRAY(std::string, password, kRasUsers)                                         \
    ARRAY(Number8, cbSel, kRasUsers) /* MS-CBCP callback */                         \
    ARRAY(std::string, cbAddr, kRasUsers)

KVX_RECORD_GROUP(RasRecord, KVX_RAS_MEMBERS);

// The remote-access server's group in a record (record_parts.cpp); code that reaches only its members
// includes this header, not the whole record, so a field added elsewhere does not rebuild it.
RasRecord& RasRecordIn(SettingsRecord& record);

}  // namespace kvx::settings
