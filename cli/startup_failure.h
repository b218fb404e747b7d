// Why a start-up did not connect, told the same way by every subcommand's start-up (the backup utility's for
// save and restore, the settings utility's for config, the plain connection for send): whether the device was
// unreachable (not reached, or not logged in to) and the cause in plain English, from what the link saw go
// wrong (link_fault.h). A start-up that reached the device and then stopped (a version below the
// configuration's minimum, a refused command) is not unreachable.
#pragma once

#include <ostream>
#include <string>

#include "cli/run_report.h"
#include "link/link.h"

namespace kvx::cli {

struct FailureCause {
    bool unreachable = false;
    std::string reason;
};

// The cause of a start-up that failed on `link`. `retry` is the configuration's RETRY (below 1 no command
// is sent at all); `firmware` is the version text the device reported, when it got that far (named when
// the start-up stopped at a version check).
FailureCause StartupFailureCause(const link::Link& link, int retry, const std::string& firmware);

// Writes "kvxctl: REASON" to err and gives the report the cause and whether the device was unreachable.
void ReportFailureCause(const FailureCause& cause, std::ostream& err, RunReport& report);

}  // namespace kvx::cli
