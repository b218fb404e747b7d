// The configuration half of the command interface: "show <section>" and the set commands, with the numbered
// tables' listings and add/delete commands (table_commands.h) among them.
#pragma once

#include <string_view>

#include "sim/command_interface.h"

namespace kvx::sim {

// "show <section>": the section's lines, or rejected for an unknown section.
CommandResult showCommand(DeviceState& device, std::string_view section);

// A line of the compound-command table (compound_commands.h) or of the set-command table with a value that
// passes the row's check: the fields are written and the answer is empty. Any other line is rejected.
CommandResult setCommand(DeviceState& device, std::string_view line);

}  // namespace kvx::sim
