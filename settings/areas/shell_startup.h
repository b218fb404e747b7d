// The settings utility's start-up from the port choice on: the connection (serial scan or fixed port with
// identification and "ATT1\r", or the LAN login with the telnet-server version gate), the version
// information, the firmware version gate and "timeout disable\r". Qt-free: the window runs it behind its
// waiting window, kvxctl config runs it as it is.
//
// On success deviceRecord holds the device's operating mode and its main part is copied into workRecord. On
// failure `message` is the one stop message to show (UTF-8); the link is left as the steps left it and the
// caller closes whatever transport is open, without logging out.
#pragma once

#include <chrono>
#include <string>

#include "link/link.h"
#include "settings/areas/shell_config.h"
#include "settings/areas/version_info.h"

namespace kvx::settings {

// The port the connection dialog chose (or kvxctl's options name).
struct StartupPort {
    bool lan = false;
    int comNumber = 1;      // 1-9, or link::kAutoScanComNumber ("自動")
    std::string fixedPort;  // a device path used instead of "COM<comNumber>" (kvxctl --serial)
    std::string address;    // LAN: "a.b.c.d[:port]"
    std::chrono::milliseconds settle{1000};  // given to the device after a serial port opens
};

struct StartupResult {
    bool connected = false;
    std::string message;
    VersionInfo versions;  // as ReadVersionInfo read them
    std::string failedCommand;  // the command whose exchange failed, when the start-up stopped at one
    bool firmwareLoader = false;  // serial: the device answered from its firmware loader
};

StartupResult RunShellStartup(link::Link& link, const ShellConfig& config, const StartupPort& port);

}  // namespace kvx::settings
