// The fields of the router area, each declared once with its table name, shared by the load/store table
// (router_area.cpp) and the page plans (router_plans.cpp).
//
// Adding an area: give it a fields header like this one for its own group of the record.
#pragma once

#include <array>

#include "settings/engine/field.h"

namespace kvx::settings {

// dhcps[n]: "dhcps[n].active" ... "dhcps[n].defaultAddress".
struct DhcpFieldSet {
    Field active, rangeStart, rangeEnd, leaseTime, domainName, dnsAddress, defaultAddress;
};

struct RouterFieldSet {
    Field lan0Address, lan0Mask, lan1Address, lan1Mask, routerName, defaultGateway;
    Field ipFilter, routerAction, nat, masqActive, masqAddress, switchMode, beep;
    Field etherMode;
    Field essId, channel, rtsThreshold, fragmentThreshold, macFilter, wepActive, wepKeyNumber;
    std::array<Field, 4> wepKey;  // "wepKey[0]" ...
    std::array<DhcpFieldSet, 2> dhcps;
    Field dnsForwarding;
    std::array<Field, 2> dnsServer;  // "dnsServer[0]", "dnsServer[1]"
    Field syslogActive, syslogDebug, syslogInfo, syslogNotice, syslogAddress, syslogFacility;
};

const RouterFieldSet& AllRouterFields();

}  // namespace kvx::settings
