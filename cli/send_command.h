// kvxctl send: raw exchanges with the device, each reply written to stdout as received, with the values of
// secrets masked (the reply keys of the area tables' password fields, a password a command sets and its
// echo: link::SecretMask, however the replies are cut) unless showSecrets, and control characters escaped
// (terminal_text.h) unless raw.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "cli/connection_options.h"
#include "cli/run_report.h"
#include "link/link.h"

namespace kvx::cli {

struct SendArgs {
    std::vector<std::string> texts;  // UTF-8 from the command line; sent as CP932 with "\r" appended
    std::filesystem::path from;      // more texts, one a line, from a file or "-" (standard input)
    unsigned expectCode = 5;
    unsigned timeoutMs = 10000;
    bool showSecrets = false;  // print and report secrets as the device sent them
    bool raw = false;          // print the replies' bytes unescaped (CP932 as sent)
};

// Checks every text before anything is sent; false with a message when one cannot become a single command.
bool ValidateSendTexts(const SendArgs& args, std::vector<std::string>& commands, std::ostream& err,
                       RunReport& report);
// The whole subcommand: the texts taken (the command line's, with a warning when one sets a password, then
// --from's lines) and checked, the connection opened, the commands sent in order (each reply, everything the
// device sent until the next command, to the report's output and into its "replies"), the logout; kExitOk when
// every exchange succeeded, kExitFailed at the first failure.
int RunSendCommand(link::Link& link, const ConnectionArgs& connection, const SendArgs& args, std::ostream& err,
                   RunReport& report);

}  // namespace kvx::cli
