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

// What the start-up knew when it stopped, beside what the link saw go wrong.
struct StartupState {
    int retry = 0;                 // attempts per command in force (below 1 no command is sent at all)
    bool retryFromOption = false;  // given with --retry rather than read from the configuration file
    std::string firmware;          // the version text the device reported, when it got that far
    bool firmwareLoader = false;   // serial: the device answered from its firmware loader
};

// The cause of a start-up that failed on `link`. The firmware is named when the start-up stopped at a
// version check; a device in its firmware loader answered, so it is not unreachable.
FailureCause StartupFailureCause(const link::Link& link, const StartupState& state);

// Writes "kvxctl: REASON" to err and gives the report the cause and whether the device was unreachable.
void ReportFailureCause(const FailureCause& cause, std::ostream& err, RunReport& report);

}  // namespace kvx::cli
