// COM port names and the device paths behind them.
//
// The programs name serial ports as Windows does, "COM1" to "COM9" (built with "COM%d"). Here a port is a
// device path. resolveComPort maps "COMn" (any letter case, n >= 1 written without leading zeros) through the
// optional section "COMPORTS" of the program's configuration file, e.g.
//     [COMPORTS]
//     COM3=/dev/ttyUSB0
// and falls back to "/dev/ttyS<n-1>" when there is no such entry (or no configuration file). Any other text
// is taken as a device path and returned unchanged, so a path can be given wherever a port name is expected.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kvx::platform {

class ProfileFile;

// The device path to open for `portName`. `config` may be null (then only the fallback mapping applies).
std::string resolveComPort(std::string_view portName, const ProfileFile* config);

// "COM%d".
std::string comPortName(int number);

// n for a name "COMn" as described above, else nullopt.
std::optional<int> comPortNumber(std::string_view portName);

}  // namespace kvx::platform
