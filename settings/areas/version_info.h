// ReadVersionInfo: the operating mode and the version texts the main dialog and the version dialog show.
//
// "show action_mode\r" (10000 ms): "action_mode:" as a decimal number into the mode byte of deviceRecord.
// "show version\r" (3000 ms), with the reply value rule: "Farmware" (firmware), "HTTP Server" (web pages),
// "Eth0 Mac Address", "WL0 Mac Address", "Wireless Card Version" (kept as it is when it says "unknown" in any
// case, else "Version " + value), "Usb0 Mac Address", "Usb1 Mac Address"; MAC addresses at most 31 bytes.
//
// Adding an area needs nothing here.
#pragma once

#include <string>
#include <string_view>

#include "settings/engine/device_exchange.h"

namespace kvx::settings {

struct VersionInfo {
    std::string firmware;
    std::string webPage;
    std::string lanMac;
    std::string wirelessMac;
    std::string wirelessCard;
    std::string usbDeviceMac;
    std::string usbPcMac;
};

// 0 success, -1 when either command fails (`info` then keeps what was read before the failure).
int ReadVersionInfo(DeviceExchange& exchange, VersionInfo& info);

// A version text as a number: the decimal number from its ninth character on (after "Version "); 0 when the
// text is shorter or holds no number there.
double VersionNumber(std::string_view text);

}  // namespace kvx::settings
