// The settings utility's start-up from the port choice on: the connection (serial scan or fixed port with
// identification and "ATT1\r", or the LAN login with the telnet-server version gate), the version
// information, the firmware version gate and "timeout disable\r".
//
// On success deviceRecord holds the device's operating mode and its main part is copied into workRecord. On
// failure `message` is the one stop message to show (UTF-8); the link is left as the steps left it and the
// caller closes whatever transport is open, without logging out.
#pragma once

#include <string>

#include "link/link.h"
#include "settings/areas/version_info.h"
#include "settings/app/shell_config.h"
#include "ui/port_settings.h"

namespace kvx::settings::shell {

struct StartupResult {
    bool connected = false;
    std::string message;
    VersionInfo versions;  // as ReadVersionInfo read them
};

StartupResult RunShellStartup(link::Link& link, const ShellConfig& config, const ui::PortSelection& port);

}  // namespace kvx::settings::shell
