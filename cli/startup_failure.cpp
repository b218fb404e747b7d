/*
 * Turns what a failed start-up knew into a FailureCause by checking in a fixed order: first a
 * retry count below 1, then the firmware loader, then any link fault. Only when none of these
 * applies does it report a version check. ReportFailureCause passes the result on to the report
 * and err.
 */
#include "cli/startup_failure.h"

#include "platform/cp932.h"

namespace kvx::cli {

namespace {

constexpr const char* kFirmwareLoaderCause =
    "the device is in its firmware loader (it answered \"F1>\"), not its normal firmware: restart it";

}  // namespace

FailureCause StartupFailureCause(const link::Link& link, const StartupState& state) {
    const int retry = state.retry;
    const std::string& firmware = state.firmware;
    // This check comes first because with no attempt nothing reached the device, so no fault or
    // version can explain the stop. For example, --retry 0 gives "--retry 0: no command is sent to
    // the device (give 1 or more)".
    if (retry < 1) {
        const std::string count = std::to_string(retry);
        return {false, state.retryFromOption
                           ? "--retry " + count + ": no command is sent to the device (give 1 or more)"
                           : "RETRY in the configuration is " + count +
                                 ": no command is sent to the device (set it to 1 or more)"};
    }
    if (state.firmwareLoader) return {false, kFirmwareLoaderCause};
    const link::LinkFault& fault = link.fault();
    // Only this branch can mark the device unreachable, and MeansUnreachable decides that from the
    // fault's kind.
    if (fault.kind != link::FaultKind::None) return {link::MeansUnreachable(fault.kind), fault.cause};
    // Connected, identified and then stopped without a failed exchange: one of the version checks.
    std::string versions;
    // Each version part is added only when it is known, so the parenthesis is left out when
    // neither the firmware nor the telnet server version was seen.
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
