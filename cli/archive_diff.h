// kvxctl diff A.sav B.sav: both archives read with the configuration's product title, NUM and counts
// (transfer_config.h); every item that differs is printed as "group G item I: OLD -> NEW", the texts shown
// converted from CP932 (bytes that are not valid CP932 shown as U+FFFD).
//
// Exit codes: kExitOk when the archives hold the same items, kExitFailed when they differ, kExitNoConnection
// (with a message) when the configuration or either file cannot be used.
#pragma once

#include <filesystem>
#include <ostream>

#include "cli/connection_options.h"

namespace kvx::cli {

struct DiffArgs {
    std::filesystem::path older;
    std::filesystem::path newer;
};

int RunDiff(const ConnectionArgs& connection, const DiffArgs& args, std::ostream& out, std::ostream& err);

}  // namespace kvx::cli
