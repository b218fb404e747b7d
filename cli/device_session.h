// Opening and closing kvxctl's connection to the device, with the programs' failure messages on stderr.
#pragma once

#include <ostream>
#include <string>

#include "cli/connection_options.h"
#include "cli/run_report.h"
#include "link/link.h"

namespace kvx::cli {

// Exit codes shared by the subcommands.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitNoConnection = 2;

// Sets the link up for the plan without connecting: attempts per command, transport, and COM names mapped
// through the configuration file's COMPORTS section; the device locks it takes are kept until the run ends
// (Link::keepDeviceLocks), through logouts and a restart's wait.
void PrepareLink(link::Link& link, const ConnectionPlan& plan);

// Connects as planned. On failure writes the message to err, gives it to the report (the program's message
// as msg, its English detail as the reason) and returns false (the link is left closed).
bool OpenDevice(link::Link& link, const ConnectionPlan& plan, link::SetupResult& result, std::ostream& err,
                RunReport& report);
// Leaves the command interface with "exit\r" (as the programs do when they close), so that the console is
// back where the next connection's probes expect it, then closes the link. A raw port is only closed.
void LogOutAndClose(link::Link& link, const ConnectionPlan& plan);
// Closes the link after a start-up that failed. A failed start-up leaves the console as it stands, as the
// programs' start-ups do; one the user interrupted may have stopped after "ATT1", in the command interface,
// so "exit\r" is written first (harmless before it: the console refuses it).
void CloseAfterFailedStartup(link::Link& link);

// Prints the COM names that have a device behind them, one line each ("COM1  /dev/ttyUSB0  FTDI FT232R USB
// UART  (/dev/serial/by-id/...)"), with the configuration file's COMPORTS entries taken into account, to the
// report's output; the report lists them; exit 0 (2 after the message when the configuration file cannot be
// read).
int ListComPorts(const ConnectionArgs& args, std::ostream& err, RunReport& report);

// A program message (its lines separated by CR LF, as message boxes take them) with LF line ends.
std::string MessageLines(std::string text);

}  // namespace kvx::cli
