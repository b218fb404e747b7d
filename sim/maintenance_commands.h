// The device's maintenance commands: initialisation and the clock.
//
//   restart all      every setting back to the factory values, working and committed (items included), then
//                    the device restarts
//   restart part     the device restarts: what was not committed is lost
//   date YYYY/MM/DD  sets the clock's date (device_clock.h); a malformed or impossible date is rejected
//   time hh:mm:ss    sets the clock's time of day; likewise
//   show date        "DATE: YYYY/MM/DD Www"
//   show time        "TIME: hh:mm:ss"
//
// A restart answers "\r\nRestart OK" and no prompt: the serial console falls back to its AT mode and a telnet
// session is closed, as after "savedata restart". The clock's settings ("daytime ...") are ordinary set
// commands of the "daytime" section.
#pragma once

#include <string_view>

#include "sim/command_interface.h"

namespace kvx::sim {

CommandResult restartAllCommand(DeviceState& device, std::string_view argument);
CommandResult restartPartCommand(DeviceState& device, std::string_view argument);
CommandResult setDateCommand(DeviceState& device, std::string_view date);
CommandResult setTimeCommand(DeviceState& device, std::string_view time);
CommandResult showDateCommand(DeviceState& device, std::string_view argument);
CommandResult showTimeCommand(DeviceState& device, std::string_view argument);

}  // namespace kvx::sim
