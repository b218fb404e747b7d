// The backup utility's start-up after the port choice: connect (serial or LAN), identify, switch into the
// command interface, and check the versions. Shared by the window (kvx907s) and kvxctl.
#pragma once

#include <chrono>
#include <string>

#include "backup/backup_config.h"
#include "backup/transfer.h"
#include "link/connection_setup.h"

namespace kvx::backup {

// The port choice of the port dialog (or of kvxctl's options).
struct PortChoice {
    bool lan = false;
    int comNumber = 1;         // 1-9, or link::kAutoScanComNumber
    std::string fixedPort;     // kvxctl: a device path instead of "COM<n>"
    std::string address;       // LAN
    std::chrono::milliseconds settle{1000};
};

enum class MessageIcon { None, Stop, Exclamation };

struct StartupOutcome {
    bool connected = false;
    std::string message;       // UTF-8; empty when the start-up ends silently or succeeded
    MessageIcon icon = MessageIcon::None;
    std::string versionText;   // the firmware version text shown in the window (CP932)
    bool firmwareLoader = false;  // serial: the device answered from its firmware loader
};

// Runs the connection, the version gates and logs "Version Up Proguram\r\n", "Com Open\r\n" or
// "telnet open\r\n" through progress. On failure the link is left as the steps left it; the caller closes.
// Sets the link's RetryCount (RETRY) and transport, and routes its event log (the telnet lines "connect ok",
// "IAC data", the login steps) to progress with position -1 for the rest of the run: a caller whose progress
// target goes away first clears it with link.setEventLog({}).
// "Com Open\r\n" is logged once the serial setup returns, in every case in which the port had opened (a fixed
// port that opened; a scan that accepted a port); the serial steps log nothing else, so the order of the lines
// is that of the start-up, only the moment is later than the open itself.
StartupOutcome RunBackupStartup(link::Link& link, const BackupConfig& config, const PortChoice& port,
                                const Progress& progress);

// The number in a version text read from its ninth character on (0 for a text of eight characters or fewer).
double VersionNumber(const std::string& versionText);

// The close procedure's device part: "exit\r" unless the device is restarting; false when it was not
// answered ("正常に終了できませんでした。"). Closes the link either way.
bool CloseBackupLink(link::Link& link, bool restarted);

}  // namespace kvx::backup
