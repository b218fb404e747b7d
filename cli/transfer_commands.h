// kvxctl save FILE and kvxctl restore FILE: the backup utility's start-up, version gate, transfer and close
// procedure, headless. The configuration is the backup utility's (transfer_config.h); the status texts go to
// the error stream, the debug-log lines too with --verbose or DEBUG=99, with a progress bar when it is a
// terminal.
//
// save leaves an existing archive untouched (time stamps included) when the new one has the same bytes.
// restore --preview reads the device's items as a save does and lists those that differ from the archive,
// then logs out (no putdata, no savedata); --if-changed reads them the same way and sends nothing when the
// device holds the archive item for item; --await-restart waits after "savedata restart" until the device
// answers again and reads its version. The run's report (run_report.h) gets the outcome.
//
// Exit codes: kExitOk only when the transfer succeeded; kExitFailed when it failed (a device exchange, the
// archive write, a restore file that does not pass its checks, which is refused before connecting, or a
// device that did not come back); kExitNoConnection for a bad configuration or arguments and for a start-up
// that did not connect (including the version gates).
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

#include "backup/transfer.h"
#include "cli/connection_options.h"
#include "cli/run_report.h"
#include "link/link.h"

namespace kvx::cli {

struct TransferArgs {
    std::filesystem::path file;
    unsigned timeoutMs = 10000;  // per getdata / putdata exchange
    bool preview = false;        // restore: compare only
    bool ifChanged = false;      // restore: write only when an item differs
    std::optional<int> awaitRestartSeconds;  // restore: wait for the device after its restart
    bool noVerify = false;                   // restore: after the restart, do not read the items back
    bool verbose = false;  // the debug-log lines on stderr (also when the configuration's DEBUG asks)
};

int RunTransferCommand(link::Link& link, const ConnectionArgs& connection, const TransferArgs& args,
                       backup::Direction direction, std::ostream& err, bool terminal, RunReport& report);

}  // namespace kvx::cli
