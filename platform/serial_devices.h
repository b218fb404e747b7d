// The serial devices present on this machine, in the order COM numbers are given to them.
//
// The enumeration is libudev's (the device manager's own view of sysfs and of its device database), so the
// names and links are the ones the rest of the desktop sees. It reads, for every device of the "tty"
// subsystem:
// - the device node (DEVNAME) and the device's place in the device tree: a tty with no hardware behind it
//   (virtual consoles, pseudo-terminals, /dev/console) is not a serial port;
// - the serial core's "type" attribute: 0 (PORT_UNKNOWN) marks an on-board slot such as /dev/ttyS3 that the
//   8250 driver reserves whether or not a UART answers there, and such a slot is left out;
// - the USB device the tty hangs off, if any: its "manufacturer" and "product" strings describe the adapter;
// - the DEVLINKS property of the device database: the /dev/serial/by-id/ link names the adapter by vendor,
//   model and serial number, so it stays the same when the adapter is plugged in again (even into another
//   socket, or after another adapter took /dev/ttyUSB0).
//
// Order: USB adapters first, sorted by their by-id name (those without one, when the device database is not
// there, after them by node name), then the other ports with hardware behind them by node name, numbers
// compared as numbers (/dev/ttyS2 before /dev/ttyS10).
#pragma once

#include <string>
#include <vector>

namespace kvx::platform {

struct SerialDevice {
    std::string node;         // "/dev/ttyUSB0"
    std::string byIdLink;     // "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", or empty
    std::string description;  // "FTDI FT232R USB UART", "on-board 16550A"
    bool usb = false;

    // The path to open: the by-id link when there is one, so that a COM number follows its adapter.
    const std::string& openPath() const { return byIdLink.empty() ? node : byIdLink; }
};

// The devices present now, in COM order. Empty when there are none (or the device tree cannot be read).
std::vector<SerialDevice> ListSerialDevices();

// Puts devices into COM order (used by ListSerialDevices; exposed for the ordering rule's own test).
void SortForComNumbers(std::vector<SerialDevice>& devices);

}  // namespace kvx::platform
