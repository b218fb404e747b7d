// kvxctl save FILE and kvxctl restore FILE: the backup utility's start-up, version gate, transfer and close
// procedure, headless. The configuration is the backup utility's (transfer_config.h); progress, the debug-log
// lines and the status texts go to the error stream, with a progress bar when it is a terminal.
//
// Exit codes: kExitOk only when the transfer succeeded; kExitFailed when it failed (a device exchange, the
// archive write, or a restore file that does not pass its checks, which is refused before connecting);
// kExitNoConnection for a bad configuration or arguments and for a start-up that did not connect (including
// the version gates).
#pragma once

#include <filesystem>
#include <ostream>

#include "backup/transfer.h"
#include "cli/connection_options.h"
#include "link/link.h"

namespace kvx::cli {

struct TransferArgs {
    std::filesystem::path file;
    unsigned timeoutMs = 10000;  // per getdata / putdata exchange
};

int RunTransferCommand(link::Link& link, const ConnectionArgs& connection, const TransferArgs& args,
                       backup::Direction direction, std::ostream& err, bool terminal);

}  // namespace kvx::cli
