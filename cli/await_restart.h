// Waiting for a device that was told to restart ("savedata restart") until it answers again: the
// connection's start-up is tried again and again (telnet: connect and log in; serial: the start-up probes)
// until one succeeds or the time is up. A start-up that succeeded has identified the device and read its
// version; the caller logs out.
#pragma once

#include <CLI/CLI.hpp>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "cli/run_report.h"
#include "link/link.h"

namespace kvx::cli {

constexpr int kDefaultAwaitRestartSeconds = 180;

// One try: the start-up, returning the version text the device reported when it answered (the link is then
// logged out and closed), nullopt when it did not (the link closed).
using StartupTry = std::function<std::optional<std::string>()>;

// Tries until a try succeeds or `limit` has passed (a try under way then ends: no wait of the link runs past
// the limit); between tries the link pauses a moment so that a device that refuses connections is not
// hammered. The version, or nullopt when the device did not come back.
std::optional<std::string> AwaitRestart(link::Link& link, const StartupTry& tryStartup, std::chrono::seconds limit);

// AwaitRestart with kvxctl's lines on err ("waiting up to N s ...", "the device is back: VERSION") and the
// outcome in the report ("version", or the failure with its reason); kExitOk or kExitFailed.
int AwaitRestartReported(link::Link& link, const StartupTry& tryStartup, int seconds, RunReport& report,
                         std::ostream& err);

// --await-restart[=SECONDS] on a subcommand: a flag (so that a following FILE is never taken for its value)
// whose value, default kDefaultAwaitRestartSeconds, lands in `seconds` as text.
CLI::Option* AddAwaitRestartOption(CLI::App& command, std::string& seconds);


}  // namespace kvx::cli
