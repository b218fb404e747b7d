// The mail-arrival check and the RIP settings: their show sections and set commands.
//
//   show mail        active, interval (0-999) and unit (0 min, 1 hour, 2 day) of the mail check
//   show mail N      account N (1-4): acount (display name), server, user_id, password, apop
//   show rip         one block per interface, "lan0", "lan1", "wan0", each with control (0 disable, 1 rip,
//                    2 rip2, 3 cmprip2, 4 static), security (0/1) and key
//
//   mail active disable|enable, mail interval N, mail unit min|hour|day,
//   mail acount|server|user_id N TEXT (64 bytes), mail password N TEXT (32), mail apop N disable|enable,
//   rip control IF disable|rip|rip2|cmprip2|static, rip security IF disable|enable, rip key IF TEXT (16)
#pragma once

#include <vector>

#include "sim/config_schema.h"

namespace kvx::sim {

struct SetCommandRow;

void addMailAndRipSections(std::vector<ReplyLine>& schema);
void addMailAndRipCommands(std::vector<SetCommandRow>& table);

}  // namespace kvx::sim
