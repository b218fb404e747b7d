// The leased line's group of the settings record: wan0's address on the leased line, the accounts of each
// direction, the default route and the DNS servers. Each member is declared once, here; the record's struct
// follows (record_group.h) and so do the leased line's Fields and their names (leased_line_fields.h). The
// mask is a prefix length as decimal text.
//
// Adding a field: add one line to the list below, in the record's order (see "Adding a field" in
// router_fields.h for the rest of the chain).
#pragma once

#include <string>

#include "settings/engine/device_number.h"
#include "settings/engine/record_group.h"
#include "settings/engine/settings_record.h"

namespace kvx::settings {

#define KVX_LEASED_LINE_MEMBERS(VALUE, ARRAY, GROUPS)           \
    VALUE(std::string, address)                                 \
    VALUE(std::string, mask)                                    \
    VALUE(std::string, remoteAddr)                              \
    VALUE(std::string, userIdSend)                              \
    VALUE(std::string, passwordSend)                            \
    VALUE(std::string, userIdRecv)                              \
    VALUE(std::string, passwordRecv)                            \
    VALUE(Number8, routeInterface) /* 0 lan1, 1 wan0, 2 lan0 */ \
    VALUE(std::string, gateway)                                 \
    VALUE(std::string, dns0)                                    \
    VALUE(std::string, dns1)

KVX_RECORD_GROUP(LeasedLineRecord, KVX_LEASED_LINE_MEMBERS);

// The leased line's group in a record (record_parts.cpp); code that reaches only its members includes this
// header, not the whole record, so a field added elsewhere does not rebuild it.
LeasedLineRecord& LeasedLineRecordIn(SettingsRecord& record);

}  // namespace kvx::settings
