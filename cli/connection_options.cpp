/*
 * Turns the command-line connection options into a complete ConnectionPlan. Each value comes from
 * its option first, then from the program's configuration file, then from a built-in default. The
 * configuration file is checked for readability before it is parsed. After that, ranges and
 * conflicting options are checked, the login password is read, and either the serial or the telnet
 * transport is chosen. Every usage error sets error and returns nullopt, so a caller gets a plan
 * only after all of these checks have passed.
 */
#include "cli/connection_options.h"

#include "cli/input_file.h"
#include "cli/login_password.h"
#include "link/telnet_socket.h"
#include "platform/com_port.h"
#include "platform/config_location.h"
#include "platform/profile_file.h"

namespace kvx::cli {

namespace {

// Default handed to readString so that an absent key can be told apart from a key stored as an
// empty string. A stored value equal to this sentinel would read as absent.
constexpr std::string_view kMissing = "\x01missing";

// The stored text of a key, or nullopt when readString handed back the sentinel.
std::optional<std::string> StoredText(const platform::ProfileFile& file, std::string_view section, std::string_view key) {
    std::string value = file.readString(section, key, kMissing);
    if (value == kMissing) return std::nullopt;
    return value;
}

// Absence is decided through StoredText, because readInt's default cannot tell a missing key from
// a stored 0. A key that is present is then read as an int.
std::optional<int> StoredInt(const platform::ProfileFile& file, std::string_view section, std::string_view key) {
    if (!StoredText(file, section, key)) return std::nullopt;
    return file.readInt(section, key, 0);
}

// Precedence: the option, else the configuration's value, else the fallback. For example, with no
// --retry and RETRY=5 stored, the result is 5; with neither, it is 3.
template <class T>
T FirstOf(const std::optional<T>& given, const std::optional<T>& stored, T fallback) {
    return given ? *given : stored ? *stored : fallback;
}

}  // namespace

std::optional<ConnectionPlan> MakeConnectionPlan(const ConnectionArgs& args, std::string& error,
                                                 link::Program program) {
    // The settings program reads KIKI and NUM_LEN from section MODE of savedat.ini; the backup
    // program reads them from VERUP of saveinfo.dat.
    const bool settings = program == link::Program::Settings;
    const char* identity = settings ? "MODE" : "VERUP";
    ConnectionPlan plan;
    // value_or evaluates its argument, so LocateConfigFile runs even when --config is given.
    plan.configPath = args.config.value_or(platform::LocateConfigFile(settings ? "savedat.ini" : "saveinfo.dat"));
    // A file that cannot be read is named with its cause, not taken for an empty one.
    if (!ConfigFileReadable(plan.configPath, args.config.has_value(), error)) return std::nullopt;
    const platform::ProfileFile config(plan.configPath);

    // RETRY is read from section MODE whichever program runs.
    plan.retry = FirstOf(args.retry, StoredInt(config, "MODE", "RETRY"), 3);
    // Kept separately because the merged retry value no longer shows whether the user chose it.
    plan.retryFromOption = args.retry.has_value();
    plan.deviceName = FirstOf(args.kiki, StoredText(config, identity, "KIKI"), std::string("KVX-907"));
    const int numLen = FirstOf(args.numLen, StoredInt(config, identity, "NUM_LEN"), 12);
    // Backup names the device in messages by VERUP's NAME1 when it is stored; settings always uses
    // the device name.
    plan.messageName = settings ? plan.deviceName : StoredText(config, "VERUP", "NAME1").value_or(plan.deviceName);
    // Ranges are checked after merging, so a bad value from the file is refused just like one
    // given as an option.
    if (plan.retry < 0 || plan.retry > 100) {
        error = "retry count out of range (0 to 100): " + std::to_string(plan.retry);
        return std::nullopt;
    }
    if (numLen < 0 || numLen > 250) {
        error = "version length out of range (0 to 250): " + std::to_string(numLen);
        return std::nullopt;
    }
    // Checked only when given; without --settle-style input the serial setup keeps its own settle
    // value.
    if (args.settleMs && (*args.settleMs < 0 || *args.settleMs > 60000)) {
        error = "settle time out of range (0 to 60000 ms)";
        return std::nullopt;
    }
    if (args.serial && args.lan) {
        error = "give either --serial or --lan, not both";
        return std::nullopt;
    }

    // The password file is read for serial connections too, so an unreadable one fails every run.
    if (!ReadLoginPassword(args.passwordFile, plan.password, error)) return std::nullopt;

    plan.raw = args.raw;
    plan.serial.program = program;
    plan.serial.deviceName = plan.deviceName;
    plan.serial.versionLength = numLen;
    // AUTO=1 asks for the scan even with a remembered COM number; an explicit port below turns it
    // off again.
    plan.serial.alwaysScan = config.readInt("MODE", "AUTO", 0) == 1;
    if (args.settleMs) plan.serial.settle = std::chrono::milliseconds(*args.settleMs);

    if (args.lan) {
        plan.lan = true;
        plan.lanSetup.address = *args.lan;
    } else if (args.serial) {
        // An explicit port is used as given; "auto" asks for the scan.
        const std::string& port = *args.serial;
        if (port == "auto" || port == "AUTO") {
            plan.serial.comNumber = link::kAutoScanComNumber;
        } else {
            // A name that comPortNumber cannot parse gives COM number 0, while fixedPort keeps the
            // name so that it is opened as given.
            plan.serial.comNumber = platform::comPortNumber(port).value_or(0);
            plan.serial.fixedPort = port;
            plan.serial.alwaysScan = false;
        }
    } else if (config.readInt("PORTSEL", "PORT", 0) == 1) {
        plan.lan = true;
        plan.lanSetup.address = config.readString("IPADDR", "FIELD", "", 19);
    } else {
        // The remembered choice, with the configuration's "AUTO" as the programs apply it.
        plan.serial.comNumber = config.readInt("PORTSEL", "COM", 1);
        // The upper bound, kAutoScanComNumber, is itself accepted as a remembered value and means
        // the scan.
        if (plan.serial.comNumber < 1 || plan.serial.comNumber > link::kAutoScanComNumber) {
            error = "remembered COM port out of range (1 to 10): " + std::to_string(plan.serial.comNumber);
            return std::nullopt;
        }
    }

    // Catches both an empty --lan value and an empty remembered IPADDR FIELD.
    if (plan.lan && plan.lanSetup.address.empty()) {
        error = "no device address: give --lan ADDR[:PORT]";
        return std::nullopt;
    }
    // An address that can never connect is a usage error, not a failed connection.
    std::string host;
    // host and port are parsed only to validate; the plan keeps the address string.
    unsigned short port = 0;
    if (plan.lan && !link::TelnetSocket::ParseAddress(plan.lanSetup.address, host, port)) {
        error = "not a device address: \"" + plan.lanSetup.address +
                "\" (give an IPv4 address a.b.c.d, optionally with :PORT, PORT 1 to 65535; host names are not "
                "looked up)";
        return std::nullopt;
    }
    if (plan.raw) {
        // --raw opens one serial port as it is: over telnet there is nothing it could leave out, and without
        // --serial the remembered COM number names the port.
        if (plan.lan) {
            error = "--raw opens a serial port only, and this connection is telnet (" +
                    plan.lanSetup.address + "): leave --raw out, or give --serial";
            return std::nullopt;
        }
        // Without an explicit port, a scan comes either from the auto COM number or from AUTO=1.
        const bool scans = plan.serial.comNumber == link::kAutoScanComNumber || plan.serial.alwaysScan;
        if (plan.serial.fixedPort.empty() && scans) {
            error = "--raw needs a fixed port, not the automatic scan";
            return std::nullopt;
        }
        // For example, a remembered COM=3 without --serial gives fixedPort "COM3", which
        // OpenDevice passes to SerialOpen.
        if (plan.serial.fixedPort.empty())
            plan.serial.fixedPort = "COM" + std::to_string(plan.serial.comNumber);
    }
    return plan;
}

}  // namespace kvx::cli
