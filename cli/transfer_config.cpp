/*
 * Reads the configuration file named by --config, or else the located saveinfo.dat, checks it, and
 * on failure returns nullopt with the message in error. It also copies a connection plan's choices
 * over a loaded configuration and builds a port choice from that plan.
 */
#include "cli/transfer_config.h"

#include "cli/device_session.h"
#include "cli/input_file.h"
#include "platform/config_location.h"

namespace kvx::cli {

std::optional<backup::BackupConfig> LoadCheckedConfig(const ConnectionArgs& args, std::string& error) {
    const std::filesystem::path path = args.config.value_or(platform::LocateConfigFile("saveinfo.dat"));
    // The file is read whole: a device, a FIFO, a directory or a huge file is named as such, not read.
    std::error_code cause;
    if (!ReadInputFile(path, "configuration file", error, &cause)) {
        // Only a missing file replaces the read's own message. Without --config it names
        // saveinfo.dat and the user configuration directory, since path then comes from the
        // locator.
        if (cause == std::errc::no_such_file_or_directory) {
            error = "configuration file not found: " +
                    (args.config ? path.string() : std::string("saveinfo.dat")) +
                    (args.config ? "" : " (here or in " + platform::UserConfigDirectory().string() + ")") +
                    " (give --config FILE)";
        }
        return std::nullopt;
    }
    // Parsed only after ReadInputFile accepted the path.
    backup::BackupConfig config = backup::LoadBackupConfig(path);
    if (const auto problem = backup::CheckBackupConfig(config)) {
        error = MessageLines(*problem) + " (" + path.string() + ")";
        return std::nullopt;
    }
    return config;
}

void ApplyConnectionPlan(const ConnectionPlan& plan, backup::BackupConfig& config) {
    config.retry = plan.retry;
    // When retry did not come from the option, retryOption keeps the file's value.
    if (plan.retryFromOption) config.retryOption = "--retry";
    config.kiki = plan.deviceName;
    config.numLen = plan.serial.versionLength;
    config.autoScan = plan.serial.alwaysScan ? 1 : 0;
}

backup::PortChoice PortChoiceFor(const ConnectionPlan& plan) {
    backup::PortChoice port;
    port.lan = plan.lan;
    port.comNumber = plan.serial.comNumber;
    port.fixedPort = plan.serial.fixedPort;
    port.address = plan.lanSetup.address;
    port.settle = plan.serial.settle;
    return port;
}

}  // namespace kvx::cli
