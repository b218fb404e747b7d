// The item half of the command interface: "getdata <g>" and "putdata <g> <i> <text>".
//
// getdata answers one line per item of the group, in item order: a space (the marker the backup program
// drops), the item's bytes, CR LF. A group without items answers nothing. putdata takes the text after the
// item number and the one space behind it as it is, so "putdata 1 2 " empties item 2 of group 1.
// Group and item numbers are plain decimal digits; numbers outside the layout, a missing space, a text with a
// control byte or longer than DeviceState::kMaxItemBytes are rejected.
#pragma once

#include <string_view>

#include "sim/command_interface.h"

namespace kvx::sim {

CommandResult getDataCommand(DeviceState& device, std::string_view argument);
CommandResult putDataCommand(DeviceState& device, std::string_view argument);

}  // namespace kvx::sim
