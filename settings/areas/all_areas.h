// Every settings area by its stable name: the one list a front end walks to reach an area (kvxctl config,
// the menu's openers). Entries are area_registry.h's AreaEntry.
//
//   router  dial-up, broadband, access point   RouterArea(), RouterSheet(mode, routerActionIsRouter)
//   clock   every mode (maintenance menu)      ClockArea(), the clock dialog as a one-page plan
//   rip     dial-up, broadband                 RipArea(), RipDialog(mode, routerActionIsRouter)
//   mail    dial-up, broadband, access point   MailArea(), MailSheet()
//   broadband                broadband         BroadbandArea(), BroadbandSheet()
//   dialup1, dialup2, dialup3  dial-up         DialupArea(p), DialupSheet(p, routerActionIsRouter)
//   lan-connection, leased-line  dial-up       LanTypeArea(), LeasedLineArea() and their dialogs
//   data-port, usb-port, digital-common, digital-bod           TA mode: the digital port windows
//   lan-port, lan-bod, connection-limit, auto-connect          dial-up router mode
//   tel-one, tel-two, tel-three, analog-common, short-numbers  every mode: the analog windows
//   incoming-standard, incoming-by-number-one,                 every mode: incoming-call control
//   incoming-by-number-two, i-number
//
// Group-switch pages: the router's DHCP page (lan0, lan1), the mail accounts 1-4 and the RAS users 1-4 of the
// dial-up sheets; the clock stores through StoreClockFromRecord (its date and time commands).
//
// Adding an area: one entry in all_areas.cpp, in the order the main dialog's menus list the areas.
#pragma once

#include <string_view>
#include <vector>

#include "settings/engine/area_registry.h"

namespace kvx::settings {

const std::vector<AreaEntry>& AllAreas();

// The area of `name`, nullptr when there is none.
const AreaEntry* FindArea(std::string_view name);

}  // namespace kvx::settings
