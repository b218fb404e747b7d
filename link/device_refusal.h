// Whether the device refused a command outright, as opposed to staying silent or dropping the line.
//
// A command such as "savedata restart\r" makes the device restart, so its answer may never come; only an
// explicit refusal shows that the device is not going to act on it. The refusal is the device's error word
// anywhere in the answer behind the echo line: the serial "ERROR!" (any case) ends the exchange at once as a
// device error (kResultDeviceError); the CP932 error word only ends an exchange once the awaited answer has
// arrived, so after a refusal the wait may run into its time-out with the word in the reply.
//
// The answer of a show or getdata command holds values, where the same letters are data: there the error word
// counts only at the start of a line (AnswerHoldsData).
#pragma once

#include <string_view>

namespace kvx::link {

// Whether the answer to this command line holds values (a show or getdata) rather than only its outcome.
bool AnswerHoldsData(std::string_view command);

// result: the attempt result of SendEchoedCommand of a command whose answer holds no data; reply: the reply
// it left, which starts with the echo line.
bool RefusedByDevice(int result, std::string_view reply);

}  // namespace kvx::link
