#include "cli/transfer_config.h"

#include "cli/device_session.h"

namespace kvx::cli {

std::optional<backup::BackupConfig> LoadCheckedConfig(const ConnectionArgs& args, std::string& error) {
    const std::filesystem::path path = args.config.value_or("saveinfo.dat");
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) {
        error = "configuration file not found: " + path.string() + " (give --config FILE)";
        return std::nullopt;
    }
    backup::BackupConfig config = backup::LoadBackupConfig(path);
    if (const auto problem = backup::CheckBackupConfig(config)) {
        error = MessageLines(*problem) + " (" + path.string() + ")";
        return std::nullopt;
    }
    return config;
}

void ApplyConnectionPlan(const ConnectionPlan& plan, backup::BackupConfig& config) {
    config.retry = plan.retry;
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
