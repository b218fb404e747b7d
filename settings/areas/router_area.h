// The router area: router, ether, wireless, DHCP servers, DNS and syslog of the three router sheets (dial-up,
// broadband, access point), loaded and stored from one table whose rows carry the modes they belong to.
//
// Load: "show router", "show ether", "show wireless", "show dhcps lan0", "show dhcps lan1", "show dns",
// "show syslog", keys per mode. Store: the mode's first block (lan0 address and mask, name, the mode's router
// switches), then the common rows (ether, wireless, both DHCP groups, DNS with the access point's servers,
// syslog); wireless and the DHCP active/range rows are restart-marked.
//
// Adding an area: write a file like this one with a function returning its AreaTable built once, and a fields
// header like router_fields.h that names its members for the table and the page plans.
#pragma once

#include "settings/engine/area_table.h"

namespace kvx::settings {

const AreaTable& RouterArea();

}  // namespace kvx::settings
