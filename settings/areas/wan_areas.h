// The load/store tables of the WAN connections (area_table.h).
//
// Broadband:  "show bband"; every command marks a restart.
// Dial-up p (p = 1-3): "show dialup p", "show ras", "show ras 1" ... "show ras 4"; the profile's rows with
// the
//             digit p in every command, then the RAS rows, each user's four rows before the next user's.
// LAN-type:   "show dialup 4"; the account of each direction is read under "user_id" and "password", each
//             split into "  send:" and "  recv:".
// Leased line: "show network"; every command marks a restart.
//
// Names, provider names and user ids are read up to the 64 characters their edits take, so an untouched long
// value is never sent back cut.
#pragma once

#include "settings/engine/area_table.h"

namespace kvx::settings {

const AreaTable& BroadbandArea();
// Profile 1-3 with the remote-access server.
const AreaTable& DialupArea(int profile);
const AreaTable& LanTypeArea();
const AreaTable& LeasedLineArea();

}  // namespace kvx::settings
