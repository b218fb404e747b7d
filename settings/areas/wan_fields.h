// The fields of the WAN connections, each declared once with its table name, shared by the load/store tables
// (leased_line_area.cpp) and the page plans; the broadband's ("bband.<member>"), the dial-up profiles'
// ("dialup[p].<member>") and the remote-access server's ("ras.<member>") come from broadband_fields.h,
// dialup_fields.h and ras_fields.h, included here for the plans that show every WAN connection.
//
// Names: "network.<member>".
#pragma once

#include "settings/areas/broadband_fields.h"
#include "settings/areas/dialup_fields.h"
#include "settings/areas/ras_fields.h"
#include "settings/areas/wan_record.h"
#include "settings/engine/field.h"

namespace kvx::settings {

struct LeasedLineFieldSet {
    Field address, mask, remoteAddr, userIdSend, passwordSend, userIdRecv, passwordRecv;
    Field routeInterface, gateway, dns0, dns1;
};

const LeasedLineFieldSet& AllLeasedLineFields();

}  // namespace kvx::settings
