// kvxctl's run of the settings utility's device session: its start-up and its end, with the utility's own
// steps and messages, so that a script sees the device exactly as the window does.
//
// Start: the settings utility's configuration (savedat.ini, or --config FILE) completed by the connection
// options, then its start-up: connection and identification, the version gates and "timeout disable\r". A
// failed start writes the utility's message and leaves the link closed.
//
// Between the two, a run that commits first reverts what earlier runs left uncommitted
// (RevertPendingChanges).
//
// End: the utility's close sequence without its questions (the command line already said what it wants):
// a commit ("action_mode select ...", "savedata\r" or "savedata restart\r"), a revert ("savedata cancel\r"),
// or neither when nothing changed; then "timeout enable\r" and "exit\r" unless the device restarts. A
// failure of any of them (a refused "savedata restart\r" too) writes the window's message and names each
// failed command.
//
// Every exchange of the session between the two goes through a TracingExchange, which keeps the commands it
// was given (the last is the one that failed, when a load or a store fails) and, for a dry run, answers every
// command itself without sending it.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/connection_options.h"
#include "cli/run_report.h"
#include "link/link.h"
#include "settings/areas/close_sequence.h"
#include "settings/areas/shell_config.h"
#include "settings/engine/device_exchange.h"
#include "settings/engine/run_state.h"

namespace kvx::cli {

struct SettingsPlan {
    ConnectionPlan connection;
    settings::ShellConfig config;
};

// The plan for the options; nullopt with the message in error on a usage error.
std::optional<SettingsPlan> MakeSettingsPlan(const ConnectionArgs& args, std::string& error);

// The start-up; false after writing its message and its cause (startup_failure.h) to err (the link is
// closed then); `report`, when given, receives the cause. `firmware`, when given, receives the firmware
// version the device reported.
bool StartSettingsSession(link::Link& link, const SettingsPlan& plan, std::ostream& err,
                          std::string* firmware = nullptr, RunReport* report = nullptr);

// The close sequence for `reason` (Commit when state says something changed and it is to be committed,
// Cancel to revert it, None to log out only); false after writing the close's message and the failed commands
// to err (and, when the commit went through all the same, a line saying so: CloseOutcomeNote). `outcome`,
// when given, receives what the close did.
bool EndSettingsSession(link::Link& link, settings::RunState& state, int actionMode,
                        settings::ExitReason reason, std::ostream& err,
                        settings::CloseResult* outcome = nullptr);

// The close sequence without its questions, as EndSettingsSession runs it, writing nothing; `readBack` as the
// close sequence takes it.
settings::CloseResult CloseSettingsSession(link::Link& link, settings::RunState& state, int actionMode,
                                           settings::ExitReason reason,
                                           const settings::CommitReadBack& readBack);
// EndSettingsSession's lines for a close that failed (its message, a CloseOutcomeNote, the failed commands);
// true, writing nothing, for one that went through.
bool WriteCloseFailure(const link::Link& link, const settings::CloseResult& result, std::ostream& err);

// The end of a run whose change failed part way: what reached the device is taken back with "savedata cancel"
// (the window's revert) and the session ends. Once the device confirmed the revert, err says so and the
// report (when given) says the run changed nothing, since the run began with the same revert; not with
// `keepPending`, where the revert also dropped what earlier runs had left uncommitted.
void RevertFailedChange(link::Link& link, settings::RunState& state, int actionMode, bool keepPending,
                        std::ostream& err, RunReport* report);

// The close of a session that commits nothing (ExitReason::None, "timeout enable\r" and "exit\r"): exitCode,
// or kExitFailed (1) when the close failed, after its message.
int LogOut(link::Link& link, int actionMode, int exitCode, std::ostream& err);

// Reverts what the device's working configuration holds beyond its stored one ("savedata cancel\r"): the
// leftovers of an earlier run that was interrupted between its set commands and its commit, so that this
// run's commit holds its own changes only. False after the close's message and the command.
bool RevertPendingChanges(link::Link& link, std::ostream& err);

// The commands a commit of `state` sends ("action_mode select <mode>\r", then "savedata restart\r" or
// "savedata\r"); none when nothing changed.
std::vector<std::string> CommitCommands(const settings::RunState& state, int actionMode);

class TracingExchange final : public settings::DeviceExchange {
  public:
    // dryRun: every command is answered as successful with an empty reply and nothing is sent.
    TracingExchange(link::Link& link, bool dryRun) : device_(link), link_(link), dryRun_(dryRun) {}

    int send(std::string_view command, unsigned timeoutMs, unsigned expectCode) override;
    std::string_view reply() const override;

    // Every command given, in order; the last one is the one that failed when a load or store failed.
    const std::vector<std::string>& commands() const { return commands_; }
    // True when the last command given was sent and failed.
    bool lastFailed() const { return lastFailed_; }
    // The line naming the last command given as failed, with its cause (FailedCommand).
    std::string lastFailure() const;

  private:
    const link::Link& device_;
    settings::LinkExchange link_;
    bool dryRun_;
    std::vector<std::string> commands_;
    bool lastFailed_ = false;
};

// The commands of a change for the report: sent ones (the run changed the device) or, for a dry run, those
// that would be sent ("would_send"); each decoded, without its CR, the password a command sets as "********".
void ReportCommands(RunReport& report, const std::vector<std::string>& commands, bool dryRun);

// "\"show router\\r\" failed" for a command that failed, with what became of it when the link's fault is
// that command's: "\"show router\\r\" failed: no answer after 3 attempts of 10 s".
std::string FailedCommand(const link::Link& link, std::string_view command);

// A command as one printable line (link::EscapedCommand: secrets masked, control characters escaped, CP932
// decoded), with what could drive a terminal escaped.
std::string PrintableCommand(std::string_view command);

}  // namespace kvx::cli
