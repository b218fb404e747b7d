// The device's clock: the host's local time shifted by what "date" and "time" set.
//
// The clock is not part of the configuration: savedata, savedata cancel and the restarts leave it alone, and
// it is not kept in the state file (a device keeps its clock running on its own). The simulator process is
// one device, so there is one clock per process; it starts at the host's local time.
#pragma once

#include <string>
#include <string_view>

namespace kvx::sim {

// "YYYY/MM/DD Www" (English three-letter weekday) and "hh:mm:ss", as the device shows them now.
std::string deviceDateText();
std::string deviceTimeText();

// Set the date (keeping the time of day) or the time of day (keeping the date). The text must be exactly
// "YYYY/MM/DD" (a real calendar date, years 1970-2099) or "hh:mm:ss" (00-23, 00-59, 00-59); anything else
// returns false and changes nothing.
bool setDeviceDate(std::string_view text);
bool setDeviceTime(std::string_view text);

}  // namespace kvx::sim
