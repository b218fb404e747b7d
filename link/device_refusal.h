// Whether the device refused a command outright, as opposed to staying silent or dropping the line.
//
// A command such as "savedata restart\r" makes the device restart, so its answer may never come; only an
// explicit refusal shows that the device is not going to act on it. The refusal is the device's error word at
// the start of a line of the answer: the serial "ERROR!" ends the exchange at once as a device error
// (kResultDeviceError); the CP932 error word of the telnet console only ends an exchange once the awaited
// answer has arrived, so after a refusal the wait may run into its time-out with the word in the reply.
#pragma once

#include <string_view>

namespace kvx::link {

// result: the attempt result of SendEchoedCommand (or a transport's SendWait); reply: the reply it left.
bool RefusedByDevice(int result, std::string_view reply);

}  // namespace kvx::link
