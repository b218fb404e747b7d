// The dial-up area's group of the settings record: the four dial-up profiles (1-3 terminal-type, 4 the
// LAN-type connection). Each member is declared once, here; the profile's struct follows (record_group.h)
// and so do its Fields and their names (dialup_fields.h). Masks are prefix lengths as decimal text; switches
// and choices are 8-bit, times 16-bit (device_number.h: held as the device reports them).
//
// Adding a field: add one line to the list below, in the record's order (see "Adding a field" in
// router_fields.h for the rest of the chain).
#pragma once

#include <string>

#include "settings/engine/device_number.h"
#include "settings/engine/record_group.h"
#include "settings/engine/settings_record.h"

namespace kvx::settings {

// One dial-up profile. The incoming account and the remote network belong to the LAN-type profile (4); the
// flat-rate service and access points 2 and 3 to the terminal-type profiles (1-3).
#define KVX_DIALUP_MEMBERS(VALUE, ARRAY, GROUPS)                              \
    VALUE(Number8, flets)                                                     \
    VALUE(std::string, providerName)                                          \
    ARRAY(std::string, dialNumber, 3)                                         \
    VALUE(std::string, userId) /* the account sent when calling */            \
    VALUE(std::string, password)                                              \
    VALUE(std::string, userIdRecv) /* the account expected from the caller */ \
    VALUE(std::string, passwordRecv)                                          \
    VALUE(std::string, remoteAddress)                                         \
    VALUE(std::string, remoteMask)                                            \
    VALUE(Number8, routeInterface) /* 0 lan1, 1 wan0, 2 lan0 */               \
    VALUE(std::string, gateway)                                               \
    VALUE(Number8, mode)     /* 0 64k, 1 128k */                              \
    VALUE(Number8, protocol) /* 0 automatic, 1 PAP, 2 CHAP, 3 none */         \
    VALUE(Number8, autoDisc)                                                  \
    VALUE(Number16, discTime) /* seconds */                                   \
    VALUE(Number8, connRest)                                                  \
    VALUE(std::string, address)                                               \
    VALUE(Number8, callback)                                                  \
    VALUE(Number8, dnsSelect) /* 0 given here, 1 automatic */                 \
    VALUE(std::string, dns0)                                                  \
    VALUE(std::string, dns1)

KVX_RECORD_GROUP(DialupProfile, KVX_DIALUP_MEMBERS);

// The record holds the profiles as main.dialup[p - 1].
constexpr int kDialupProfiles = 4;
constexpr int kLanTypeProfile = 4;

// Profile `profile` (1-4) in a record (record_parts.cpp); code that reaches only the dial-up profiles
// includes this header, not the whole record, so a field added elsewhere does not rebuild it.
DialupProfile& DialupProfileIn(SettingsRecord& record, int profile);

}  // namespace kvx::settings
