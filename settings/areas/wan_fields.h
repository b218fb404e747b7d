// The fields of the WAN connections, each declared once with its table name, shared by the load/store tables
// (dialup_area.cpp, leased_line_area.cpp) and the page plans; the broadband's ("bband.<member>") come from
// broadband_fields.h, included here for the plans that show every WAN connection.
//
// Names: "dialup[p].<member>" (p = profile 1-4), "ras.<member>" and "ras.userId[n]" (n = user index 0-3),
// "network.<member>".
#pragma once

#include <array>

#include "settings/areas/broadband_fields.h"
#include "settings/areas/wan_record.h"
#include "settings/engine/field.h"

namespace kvx::settings {

struct DialupFieldSet {
    Field flets, providerName;
    std::array<Field, 3> dialNumber;
    Field userId, password, userIdRecv, passwordRecv, remoteAddress, remoteMask;
    Field routeInterface, gateway, mode, protocol, autoDisc, discTime, connRest, address, callback;
    Field dnsSelect, dns0, dns1;
};

struct RasUserFieldSet {
    Field userId, password, cbSel, cbAddr;
};

struct RasFieldSet {
    Field rasActive, rasCourse, rmtSel, rmtAddr, mode, protocol, autoDisc, discTime, callback;
    std::array<RasUserFieldSet, kRasUsers> users;
};

struct LeasedLineFieldSet {
    Field address, mask, remoteAddr, userIdSend, passwordSend, userIdRecv, passwordRecv;
    Field routeInterface, gateway, dns0, dns1;
};

// Profile 1-4.
const DialupFieldSet& AllDialupFields(int profile);
const RasFieldSet& AllRasFields();
const LeasedLineFieldSet& AllLeasedLineFields();

}  // namespace kvx::settings
