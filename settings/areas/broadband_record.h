// The broadband area's group of the settings record: the broadband uplink on wan0 (DHCP client or fixed
// address, PPPoE). Each member is declared once, here; the record's struct follows (record_group.h) and so do
// the broadband's Fields and their names (broadband_fields.h).
//
// Adding a field: add one line to the list below, in the record's order (see "Adding a field" in
// router_fields.h for the rest of the chain).
#pragma once

#include <string>

#include "settings/engine/device_number.h"
#include "settings/engine/record_group.h"
#include "settings/engine/settings_record.h"

namespace kvx::settings {

#define KVX_BROADBAND_MEMBERS(VALUE, ARRAY, GROUPS)                                    \
    VALUE(Number8, active) /* DHCP client on wan0 */                                   \
    VALUE(std::string, address)                                                        \
    VALUE(std::string, mask)                                                           \
    VALUE(std::string, dns0)                                                           \
    VALUE(std::string, dns1)                                                           \
    VALUE(Number8, routeInterface) /* 0 lan1, 1 wan0, 2 lan0 */                        \
    VALUE(std::string, gateway)                                                        \
    VALUE(Number8, pppoeActive) /* 0 off, 1 always connected, 2 automatic, 3 manual */ \
    VALUE(std::string, userId)                                                         \
    VALUE(std::string, password)                                                       \
    VALUE(Number16, demand) /* disconnect time, seconds */                             \
    VALUE(Number8, keep)    /* automatic disconnect */                                 \
    VALUE(Number16, mtu)

KVX_RECORD_GROUP(BroadbandRecord, KVX_BROADBAND_MEMBERS);

// The broadband's group in a record (record_parts.cpp); code that reaches only the broadband's members
// includes this header, not the whole record, so a field added elsewhere does not rebuild it.
BroadbandRecord& BroadbandRecordIn(SettingsRecord& record);

}  // namespace kvx::settings
