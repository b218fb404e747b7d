// The set commands of the command interface: each one writes one field of the working configuration.
//
// A command line is the command's words, one space and the value ("router name office",
// "router nat enable", "dhcps lease_time lan0 24"). The value runs to the end of the line and must pass the
// row's check (value_rules.h); a malformed value is refused with the error word and changes nothing.
// Adding a set command means adding a row here, pointing at a field of config_schema.cpp.
#pragma once

#include <string>
#include <vector>

#include "sim/value_rules.h"

namespace kvx::sim {

struct SetCommandRow {
    std::string command;  // the words before the value
    std::string section;  // the field it writes, as in configSchema()
    std::string key;
    ValueCheck check;
    std::string block{};  // the field's block, for a sub-key that repeats under several headings
};

const std::vector<SetCommandRow>& setCommands();

// The set commands of the ISDN digital ports, the analog telephone ports and incoming-call control
// (port_set_commands.cpp).
void addPortSetCommands(std::vector<SetCommandRow>& table);

// The commands of the WAN connections: "bband", "dialup", "ras" and "network" (wan_commands.cpp).
void addWanCommands(std::vector<SetCommandRow>& table);

}  // namespace kvx::sim
