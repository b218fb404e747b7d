#include "cli/startup_failure.h"

#include "platform/cp932.h"

namespace kvx::cli {

FailureCause StartupFailureCause(const link::Link& link, int retry, const std::string& firmware) {
    if (retry < 1)
        return {false, "RETRY in the configuration is " + std::to_string(retry) +
                           ": no command is sent to the device (set it to 1 or more)"};
    const link::LinkFault& fault = link.fault();
    if (fault.kind != link::FaultKind::None) return {link::MeansUnreachable(fault.kind), fault.cause};
    // Connected, identified and then stopped without a failed exchange: one of the version checks.
    std::string versions;
    if (!firmware.empty()) versions = "firmware \"" + platform::cp932ToUtf8Lossy(firmware) + "\"";
    if (link.usesTelnet() && !link.telnetServerVersion().empty())
        versions += (versions.empty() ? "" : ", ") + std::string("telnet server \"") +
                    platform::cp932ToUtf8Lossy(link.telnetServerVersion()) + "\"";
    return {false, "the device's version is below the lowest the configuration allows" +
                       (versions.empty() ? std::string() : " (" + versions + ")")};
}

void ReportFailureCause(const FailureCause& cause, std::ostream& err, RunReport& report) {
    report.setUnreachable(cause.unreachable);
    report.fail(err, cause.reason);
}

}  // namespace kvx::cli
