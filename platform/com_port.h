// COM port names and the device paths behind them.
//
// The programs name serial ports as Windows does, "COM1" to "COM9" (built with "COM%d"). Here a port is a
// device path, assigned in two ways:
// - an entry of the optional section "COMPORTS" of the program's configuration file names the path, e.g.
//       [COMPORTS]
//       COM3=/dev/ttyUSB0
//   and always wins;
// - every number from 1 to 9 without an entry takes the next serial device present (serial_devices.h: USB
//   adapters first by their stable by-id names, then on-board ports with hardware behind them), leaving out
//   the devices that an entry already names.
// A number with neither has no device: it resolves to the empty path, which no open succeeds on.
//
// resolveComPort takes "COMn" in any letter case, n >= 1 written without leading zeros; any other text is a
// device path and is returned unchanged, so a path can be given wherever a port name is expected.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial_devices.h"

namespace kvx::platform {

class ProfileFile;

constexpr int kComPortCount = 9;

struct ComPortAssignment {
    int number = 0;           // n of "COMn"
    std::string path;         // what is opened for the name; empty when nothing is behind it
    std::string node;         // the device node of a device found present (else the configured path)
    std::string description;  // the adapter or port, for a device found present
    bool configured = false;  // named by the COMPORTS section
};

// COM1 to COM9 as described above. `config` may be null (no entries).
std::vector<ComPortAssignment> AssignComPorts(const ProfileFile* config, const std::vector<SerialDevice>& present);

// One line for a name, as the port lists show it: "COM1  /dev/ttyUSB0  FTDI FT232R USB UART" for a device
// found present, "COM2  /dev/pts/4" for an entry, "COM3" alone when nothing is behind it.
std::string DescribeComPort(const ComPortAssignment& port);

// The device path to open for `portName`, with the devices present now. `config` may be null.
std::string resolveComPort(std::string_view portName, const ProfileFile* config);
// The same with a given list of devices present.
std::string resolveComPort(std::string_view portName, const ProfileFile* config,
                           const std::vector<SerialDevice>& present);

// "COM%d".
std::string comPortName(int number);

// n for a name "COMn" as described above, else nullopt.
std::optional<int> comPortNumber(std::string_view portName);

}  // namespace kvx::platform
