// The fields of the WAN connections, each declared once with its table name, shared by the load/store tables
// (dialup_area.cpp, leased_line_area.cpp) and the page plans; the broadband's ("bband.<member>") and the
// dial-up profiles' ("dialup[p].<member>") come from broadband_fields.h and dialup_fields.h, included here
// for the plans that show every WAN connection.
//
// Names: "ras.<member>" and "ras.userId[n]" (n = user index 0-3), "network.<member>".
#pragma once

#include <array>

#include "settings/areas/broadband_fields.h"
#include "settings/areas/dialup_fields.h"
#include "settings/areas/wan_record.h"
#include "settings/engine/field.h"

namespace kvx::settings {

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

const RasFieldSet& AllRasFields();
const LeasedLineFieldSet& AllLeasedLineFields();

}  // namespace kvx::settings
