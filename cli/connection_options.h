// How kvxctl reaches the device: the command-line options, completed from the configuration file and then
// from built-in defaults. The file is the program's whose work the subcommand does: the backup utility's
// saveinfo.dat (KIKI and NUM_LEN in section VERUP) or the settings utility's savedat.ini (KIKI and NUM_LEN in
// section MODE), in the current directory unless --config names one; RETRY, AUTO and the remembered port
// ([PORTSEL], [IPADDR]) stand in the same places in both.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "link/connection_setup.h"

namespace kvx::cli {

// The options as given on the command line (unset when not given).
struct ConnectionArgs {
    std::optional<std::string> serial;  // "COMn", "auto", or a device path
    std::optional<std::string> lan;     // "a.b.c.d[:port]"
    bool raw = false;                   // serial: only open the port
    std::optional<int> retry;
    std::optional<std::string> kiki;
    std::optional<int> numLen;
    std::optional<int> settleMs;
    std::optional<std::filesystem::path> config;
    std::optional<std::filesystem::path> passwordFile;  // the telnet login password (login_password.h)
};

// Everything needed to connect, after the configuration file and the defaults have been applied.
struct ConnectionPlan {
    bool lan = false;
    bool raw = false;
    link::SerialSetup serial;
    link::LanSetup lanSetup;
    int retry = 3;
    bool retryFromOption = false;        // retry came from --retry, not from the configuration's RETRY
    std::string deviceName = "KVX-907";  // KIKI: what the device must call itself
    std::string messageName;              // the name in "... が接続されていません。" (backup: NAME1, else KIKI)
    std::filesystem::path configPath;     // the configuration file consulted (may not exist)
    std::optional<std::string> password;  // the telnet login password; unset: the built-in one
};

// Fills the plan; on a usage error (no way to reach the device, a bad value) returns nullopt and sets error.
std::optional<ConnectionPlan> MakeConnectionPlan(const ConnectionArgs& args, std::string& error,
                                                 link::Program program = link::Program::Backup);

}  // namespace kvx::cli
