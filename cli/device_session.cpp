#include "cli/device_session.h"

#include "cli/input_file.h"
#include "cli/startup_failure.h"
#include "platform/com_port.h"
#include "platform/config_location.h"
#include "platform/profile_file.h"
#include "platform/serial_devices.h"

namespace kvx::cli {

void PrepareLink(link::Link& link, const ConnectionPlan& plan) {
    link.setRetryCount(plan.retry);
    link.setUsesTelnet(plan.lan);
    // One run serves one device: its locks stay taken until the run ends, also while it waits for the device
    // to restart and reads back after it.
    link.keepDeviceLocks(true);
    const platform::ProfileFile config(plan.configPath);
    link.setPortResolver([config](std::string_view name) { return platform::resolveComPort(name, &config); });
    // Every subcommand logs in with the password the user gave, whichever start-up it runs.
    if (plan.password) link.loginSettings().password = *plan.password;
}

bool OpenDevice(link::Link& link, const ConnectionPlan& plan, link::SetupResult& result, std::ostream& err,
                RunReport& report) {
    PrepareLink(link, plan);

    if (plan.lan) {
        link.loginSettings().deviceName = plan.deviceName;
        link.loginSettings().captureFirmware = true;
        link.loginSettings().firmwareLength = plan.serial.versionLength;
        result = link::ConnectLan(link, plan.lanSetup);
    } else if (plan.raw) {
        result = {};
        if (link.SerialOpen(plan.serial.fixedPort) != 1) {
            // Why it did not open, as the full setup reports it: the detail line names the cause.
            result.outcome = link::SetupOutcome::PortNotOpened;
            result.portFailures.push_back(link.lastSerialOpenFailure());
        }
    } else {
        result = link::ConnectSerial(link, plan.serial);
    }
    if (result.outcome == link::SetupOutcome::Connected) return true;

    // A device in its firmware loader has no message of its own: the cause below names it.
    std::string message = link::SetupFailureMessage(link::Program::Backup, result.outcome, plan.messageName);
    if (message.empty() && !result.firmwareLoader)
        message = "the device did not answer \"ATT1\" (its console may be in use)";
    if (!message.empty()) {
        err << message << "\n";
        report.setMessage(MessageLines(message));
    }
    // What a user can do about the ports (one line each), then the cause.
    const std::string detail = MessageLines(link::SetupFailureDetail(result, platform::Language::English));
    const StartupState state{plan.retry, plan.retryFromOption, result.serialVersion, result.firmwareLoader};
    const FailureCause cause = StartupFailureCause(link, state);
    if (!detail.empty() && detail != cause.reason) err << detail << "\n";
    ReportFailureCause(cause, err, report);
    CloseAfterFailedStartup(link);
    return false;
}

namespace {
constexpr unsigned kExitTimeoutMs = 5000;
}  // namespace

void LogOutAndClose(link::Link& link, const ConnectionPlan& plan) {
    if (!plan.raw) link.SendCommand("exit\r", kExitTimeoutMs, link::kExpectOk);
    link.Close();
}

void CloseAfterFailedStartup(link::Link& link) {
    if (link.interrupted()) link.SendCommand("exit\r", kExitTimeoutMs, link::kExpectOk);
    link.Close();
}

int ListComPorts(const ConnectionArgs& args, std::ostream& err, RunReport& report) {
    const platform::ProfileFile config(args.config.value_or(platform::LocateConfigFile("saveinfo.dat")));
    std::string error;
    if (!ConfigFileReadable(config.path(), args.config.has_value(), error)) {
        report.fail(err, error);
        return kExitNoConnection;
    }
    const auto ports = platform::AssignComPorts(&config, platform::ListSerialDevices());
    std::ostream& out = report.out();
    auto& list = report.field("ports") = nlohmann::ordered_json::array();
    for (const platform::ComPortAssignment& port : ports) {
        if (port.path.empty()) continue;
        list.push_back({{"name", "COM" + std::to_string(port.number)}, {"path", port.path}, {"node", port.node},
                        {"description", port.description}, {"configured", port.configured}});
        out << platform::DescribeComPort(port);
        if (port.configured) out << "  (" << config.path().filename().string() << " [COMPORTS])";
        else if (port.path != port.node) out << "  (" << port.path << ")";
        out << "\n";
    }
    if (list.empty()) out << "no serial port found\n";
    return kExitOk;
}

std::string MessageLines(std::string text) {
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    return text;
}

}  // namespace kvx::cli
