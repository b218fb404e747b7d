// Opening and closing kvxctl's connection to the device, with the programs' failure messages on stderr.
#pragma once

#include <ostream>

#include "cli/connection_options.h"
#include "link/link.h"

namespace kvx::cli {

// Exit codes shared by the subcommands.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitNoConnection = 2;

// Connects as planned. On failure writes the message to err and returns false (the link is left closed).
bool OpenDevice(link::Link& link, const ConnectionPlan& plan, link::SetupResult& result, std::ostream& err);
void CloseDevice(link::Link& link, const ConnectionPlan& plan);

}  // namespace kvx::cli
