// Finding the device: the serial probes, the COM-port scan, the switch into the command interface, and the
// LAN login attempts. Each setup returns an outcome; setupFailureMessage() gives the text each program shows
// for a failed one.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "link/link.h"

namespace kvx::link {

// The program that runs the setup; the two differ in a few steps and messages.
enum class Program { Settings, Backup };

constexpr int kAutoScanComNumber = 10;  // the "自動" entry of the port list

// 2 the device answered in its normal firmware; 1 it sits in its firmware loader (answered "F-ROM>");
// 0 no usable answer.
int DetectFirmwareLoader(Link& link);
// 1 identified, version text stored (cut to versionLength characters from "Version "); -1 an exchange timed
// out; -2 the reply is not the expected device's or carries no version.
int IdentifyDevice(Link& link, const std::string& deviceName, int versionLength, std::string& version);

struct SerialSetup {
    Program program = Program::Settings;
    int comNumber = 1;          // 1-9, or kAutoScanComNumber
    std::string fixedPort;      // a port name or device path to use instead of "COM<comNumber>" (no scan)
    bool alwaysScan = false;    // configuration "AUTO" = 1
    std::string deviceName;     // "KIKI"
    int versionLength = 0;      // "NUM_LEN"
    // How long the device is given after the port opens before it is probed.
    std::chrono::milliseconds settle{1000};
    // Called once the port to use is open: a fixed port right after it opened (before the probes), the scan
    // once it accepted a port.
    std::function<void()> onPortOpened;
};

struct LanSetup {
    std::string address;  // "a.b.c.d" or "a.b.c.d:port"
};

enum class SetupOutcome {
    Connected,
    PortNotOpened,     // fixed port: it could not be opened
    NoDevice,          // fixed port: nothing answered the probe
    WrongDevice,       // serial: not the expected device (or the scan found none); LAN: another device answered
    Att1Unanswered,    // the command interface did not answer "ATT1\r"
    LanFailed,         // every LAN attempt timed out, or RETRY is 0
    LanRefused,        // the login was refused
};

struct SetupResult {
    SetupOutcome outcome = SetupOutcome::Connected;
    int comNumber = 0;          // the port used (serial)
    bool firmwareLoader = false;
    std::string serialVersion;  // from IdentifyDevice; empty when not identified
    // Serial: why ports did not open: the fixed port (PortNotOpened), or each port of a scan that failed to
    // open, in scan order. LAN (LanFailed): the address that another program holds (Link::claimAddress).
    std::vector<platform::PortOpenFailure> portFailures;
    bool scanOpenedAny = false;  // the scan found at least one port that opened
    LoginStage loginRefusedAt = LoginStage::None;  // LanRefused: the login stage that refused
};

// The cause of a refused login (LanRefused) for kvxctl's reason line: "the device refused the password at
// the administrator login"; empty for LoginStage::None.
std::string LoginRefusalCause(LoginStage stage);

// "the device reported "KVX-908", not "KVX-907"": the first line of an identifying answer (a greeting, the
// answer to "ati\r") that is not the echo of the command, against the name expected.
std::string WrongDeviceCause(std::string_view answer, std::string_view expectedName);

// Both set-ups note on the link why they failed (Link::fault, link_fault.h) and clear it once connected.
SetupResult ConnectSerial(Link& link, const SerialSetup& setup);
SetupResult ConnectLan(Link& link, const LanSetup& setup);

// The message a program shows for a failed outcome (UTF-8); empty when it shows none. deviceName is the name
// the message speaks of: the "KIKI" name in the settings utility, "NAME1" in the backup utility.
std::string SetupFailureMessage(Program program, SetupOutcome outcome, const std::string& deviceName);

// What a user can do about a failed serial setup, one line per port: the reason a fixed port did not open
// (no such device, permission denied with the group to join, in use and by whom), or, after a scan that
// accepted nothing, the ports that exist but could not be opened, or that no serial port was found at all;
// after a LAN start, that another program is in a session with the device (its name and process id).
// Lines are separated by CR LF; empty when there is nothing to add.
std::string SetupFailureDetail(const SetupResult& result, platform::Language language);

// What a window shows for a failed setup: the message, and the detail (in Japanese) on the lines below it.
// Empty when the program shows no message for the outcome.
std::string SetupFailureText(Program program, const SetupResult& result, const std::string& deviceName);

}  // namespace kvx::link
