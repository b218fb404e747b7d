// The router area's group of the settings record: router, ether, wireless, DHCP servers, DNS and syslog, the
// router sheets of the three router modes. Each member is declared once, here; the record's struct follows
// (record_group.h) and so do the router's Fields and their names (router_fields.h).
//
// Adding a field: add one line to the list below, in the record's order (see "Adding a field" in
// router_fields.h for the rest of the chain).
#pragma once

#include <string>

#include "settings/engine/device_number.h"
#include "settings/engine/record_group.h"
#include "settings/engine/settings_record.h"

namespace kvx::settings {

// One DHCP server of the router (dhcps[0] serves lan0, dhcps[1] lan1).
#define KVX_DHCP_SERVER_MEMBERS(VALUE, ARRAY, GROUPS) \
    VALUE(Number8, active) /* switch */               \
    VALUE(std::string, rangeStart)                    \
    VALUE(std::string, rangeEnd)                      \
    VALUE(Number32, leaseTime) /* hours */            \
    VALUE(std::string, domainName)                    \
    VALUE(std::string, dnsAddress)                    \
    VALUE(std::string, defaultAddress)

KVX_RECORD_GROUP(DhcpServer, KVX_DHCP_SERVER_MEMBERS);

#define KVX_ROUTER_MEMBERS(VALUE, ARRAY, GROUPS)                                          \
    VALUE(std::string, lan0Address)                                                       \
    VALUE(std::string, lan0Mask) /* prefix length as decimal text */                      \
    VALUE(std::string, lan1Address)                                                       \
    VALUE(std::string, lan1Mask)                                                          \
    VALUE(std::string, routerName)                                                        \
    VALUE(std::string, defaultGateway)                                                    \
    VALUE(Number8, ipFilter)     /* switch */                                             \
    VALUE(Number8, routerAction) /* 0 bridge, 1 router */                                 \
    VALUE(Number8, nat)          /* switch */                                             \
    VALUE(Number8, masqActive)   /* switch (IP masquerade) */                             \
    VALUE(std::string, masqAddress)                                                       \
    VALUE(Number8, switchMode) /* 0 BOD, 1 connect/disconnect */                          \
    VALUE(Number8, beep)       /* switch */                                               \
    VALUE(Number8, etherMode)  /* 0 auto, 1 100 half, 2 100 full, 3 10 half, 4 10 full */ \
    VALUE(std::string, essId)                                                             \
    VALUE(Number8, channel) /* 1-14 */                                                    \
    VALUE(Number16, rtsThreshold)                                                         \
    VALUE(Number16, fragmentThreshold)                                                    \
    VALUE(Number8, macFilter)     /* switch */                                            \
    VALUE(Number8, wepActive)     /* switch */                                            \
    VALUE(Number32, wepKeyNumber) /* 0-3, the key in use */                               \
    ARRAY(std::string, wepKey, 4)                                                         \
    GROUPS(DhcpServer, DhcpFieldSet, dhcps, 2)                                            \
    VALUE(Number8, dnsForwarding) /* switch */                                            \
    ARRAY(std::string, dnsServer, 2)                                                      \
    VALUE(Number8, syslogActive) /* switches */                                           \
    VALUE(Number8, syslogDebug)                                                           \
    VALUE(Number8, syslogInfo)                                                            \
    VALUE(Number8, syslogNotice)                                                          \
    VALUE(std::string, syslogAddress)                                                     \
    VALUE(Number32, syslogFacility)

KVX_RECORD_GROUP(RouterRecord, KVX_ROUTER_MEMBERS);

// The router's group in a record (record_parts.cpp); code that reaches only the router's members includes
// this header, not the whole record, so a field added elsewhere does not rebuild it.
RouterRecord& RouterRecordIn(SettingsRecord& record);

}  // namespace kvx::settings
