/*
 * Runs the settings utility's device session for kvxctl. MakeSettingsPlan turns the options into a
 * connection plan plus the utility's configuration, and StartSettingsSession runs the utility's
 * start-up on the link with them. The close functions run the close sequence with every question
 * answered yes, since the caller's reason has already chosen commit, cancel or logout. Between
 * start and end, exchanges go through TracingExchange, whose recorded commands feed FailedCommand.
 * FailedCommand adds the link's fault outcome only when that fault belongs to the command it
 * names, so an earlier failure never labels a later command.
 */
#include "cli/settings_session.h"

#include <algorithm>
#include <utility>

#include "cli/device_session.h"
#include "cli/startup_failure.h"
#include "cli/terminal_text.h"
#include "link/password_command.h"
#include "platform/cp932.h"
#include "settings/areas/shell_startup.h"
#include "settings/engine/operating_modes.h"

namespace kvx::cli {

std::optional<SettingsPlan> MakeSettingsPlan(const ConnectionArgs& args, std::string& error) {
    // Checked before the connection plan is made or the configuration file is loaded, so this
    // usage error is reported on its own.
    if (args.raw) {
        error = "--raw does not apply to config (the settings utility's start-up runs)";
        return std::nullopt;
    }
    auto connection = MakeConnectionPlan(args, error, link::Program::Settings);
    if (!connection) return std::nullopt;
    // The file's configuration is loaded from the plan's configPath and then overwritten field by
    // field, so the connection options win over the file for retry, device name, version length
    // and scanning.
    SettingsPlan plan{*connection, settings::LoadShellConfig(connection->configPath)};
    plan.config.retry = connection->retry;
    if (connection->retryFromOption) plan.config.retryOption = "--retry";
    plan.config.deviceName = connection->deviceName;
    plan.config.versionLength = connection->serial.versionLength;
    // alwaysScan gives 1 and anything else 0, whatever value the file held.
    plan.config.autoScan = connection->serial.alwaysScan ? 1 : 0;
    // kvxctl's options and defaults stand in for what the file lacks.
    plan.config.unusableLine.clear();
    return plan;
}

bool StartSettingsSession(link::Link& link, const SettingsPlan& plan, std::ostream& err,
                          std::string* firmware, RunReport* report) {
    PrepareLink(link, plan.connection);
    settings::StartupPort port;
    port.lan = plan.connection.lan;
    port.comNumber = plan.connection.serial.comNumber;
    port.fixedPort = plan.connection.serial.fixedPort;
    port.address = plan.connection.lanSetup.address;
    port.settle = plan.connection.serial.settle;
    const settings::StartupResult result = settings::RunShellStartup(link, plan.config, port);
    // The firmware text is handed back even when the start-up fails, so a caller can name the
    // version a device reported before a version check stopped it.
    if (firmware != nullptr) *firmware = DeviceText(result.versions.firmware);
    if (result.connected) return true;
    // An empty message means the start-up gave no text of its own, so the fallback names the
    // "ATT1" exchange.
    const std::string message = result.message.empty()
                                    ? "the device did not answer \"ATT1\" (its console may be in use)"
                                    : MessageLines(result.message);
    err << "kvxctl: " << message << "\n";
    const StartupState state{plan.config.retry, plan.connection.retryFromOption, result.versions.firmware,
                             result.firmwareLoader};
    // The cause is decided from retry, firmware and loader state together with the link's fault.
    // With a report it also records whether the device was unreachable; without one only the
    // reason is written.
    const FailureCause cause = StartupFailureCause(link, state);
    if (report != nullptr)
        ReportFailureCause(cause, err, *report);
    else
        err << "kvxctl: " << cause.reason << "\n";
    // Written after the cause, and only when the start-up named a command that failed.
    if (!result.failedCommand.empty()) err << "kvxctl: " << FailedCommand(link, result.failedCommand) << "\n";
    CloseAfterFailedStartup(link);
    return false;
}

settings::CloseResult CloseSettingsSession(link::Link& link, settings::RunState& state, int actionMode,
                                           settings::ExitReason reason,
                                           const settings::CommitReadBack& readBack) {
    // Every question of the close sequence is answered yes; `reason` alone decides what the close
    // does.
    const auto answerOk = [](const std::string&, const std::string&) { return true; };
    return settings::RunCloseSequence(link, state, actionMode, reason, false, answerOk, readBack);
}

bool EndSettingsSession(link::Link& link, settings::RunState& state, int actionMode,
                        settings::ExitReason reason, std::ostream& err, settings::CloseResult* outcome) {
    // A default-constructed read-back is passed on this path.
    const settings::CloseResult result = CloseSettingsSession(link, state, actionMode, reason, {});
    if (outcome != nullptr) *outcome = result;
    return WriteCloseFailure(link, result, err);
}

bool WriteCloseFailure(const link::Link& link, const settings::CloseResult& result, std::ostream& err) {
    // An errorCode of 0 means the close went through; any other value becomes the close's message.
    if (result.errorCode == 0) return true;
    std::string message = settings::CloseErrorMessage(result.errorCode);
    // A non-empty outcome note is appended to the same line, after a single space.
    if (const std::string note = settings::CloseOutcomeNote(result); !note.empty()) message += " " + note;
    err << "kvxctl: " << message << "\n";
    for (const std::string& command : result.failedCommands)
        err << "kvxctl: " << FailedCommand(link, command) << "\n";
    return false;
}

int LogOut(link::Link& link, int actionMode, int exitCode, std::ostream& err) {
    settings::RunState clean;
    // A default RunState with ExitReason::None asks for a logout only; a good close returns
    // exitCode unchanged, and a failed one turns it into kExitFailed.
    return EndSettingsSession(link, clean, actionMode, settings::ExitReason::None, err) ? exitCode
                                                                                        : kExitFailed;
}

bool RevertPendingChanges(link::Link& link, std::ostream& err) {
    // On failure, the revert-failure message is followed by the "savedata cancel\r" line, which
    // carries the link's fault outcome when that fault is this command's.
    if (settings::RevertWorkingConfiguration(link)) return true;
    err << "kvxctl: " << settings::CloseErrorMessage(settings::kRevertFailed) << "\n"
        << "kvxctl: " << FailedCommand(link, "savedata cancel\r") << "\n";
    return false;
}

std::vector<std::string> CommitCommands(const settings::RunState& state, int actionMode) {
    // When nothing changed there is no commit at all, not even the action-mode select.
    if (state.settingsChanged == 0) return {};
    // For example, restartCount 2 gives the select command followed by "savedata restart\r";
    // restartCount 0 gives the select followed by "savedata\r".
    return {settings::ActionModeSelectCommand(actionMode),
            state.restartCount > 0 ? "savedata restart\r" : "savedata\r"};
}

int TracingExchange::send(std::string_view command, unsigned timeoutMs, unsigned expectCode) {
    // Each command is recorded before it is sent, dry run or not, so commands().back() is the one
    // that failed when send returns anything but 1.
    commands_.emplace_back(command);
    // A dry run returns 1 without touching the link, so lastFailed_ stays false.
    if (dryRun_) return 1;
    const int result = link_.send(command, timeoutMs, expectCode);
    lastFailed_ = result != 1;
    return result;
}

void RevertFailedChange(link::Link& link, settings::RunState& state, int actionMode, bool keepPending,
                        std::ostream& err, RunReport* report) {
    // Raising settingsChanged to at least 1 makes the Cancel close revert even when the failed
    // change had not yet recorded anything.
    state.settingsChanged = std::max<std::uint8_t>(state.settingsChanged, 1);
    settings::CloseResult closed;
    EndSettingsSession(link, state, actionMode, settings::ExitReason::Cancel, err, &closed);
    // When the revert itself failed, the close has already written its message, so both the
    // success line and the report change are skipped.
    if (closed.errorCode & settings::kRevertFailed) return;
    err << "kvxctl: the commands sent were taken back (\"savedata cancel\"): nothing was committed\n";
    // With keepPending, the revert also dropped what earlier runs had left, so the run did change
    // the device and the report keeps that.
    if (report != nullptr && !keepPending) report->setChanged(false);
}

std::string TracingExchange::lastFailure() const {
    // Uses device_, the same link, so the fault outcome is added only when it belongs to that last
    // command.
    return commands_.empty() ? std::string() : FailedCommand(device_, commands_.back());
}

std::string_view TracingExchange::reply() const { return dryRun_ ? std::string_view() : link_.reply(); }

void ReportCommands(RunReport& report, const std::vector<std::string>& commands, bool dryRun) {
    auto& wouldSend = report.field("would_send");
    // would_send may already hold commands from an earlier call; only a field that is not yet an
    // array is reset.
    if (!wouldSend.is_array()) wouldSend = nlohmann::ordered_json::array();
    for (const std::string& command : commands) {
        // Only the part before the first CR is decoded. A command without a CR is kept whole,
        // since find returns npos and substr takes the rest.
        const std::string text = DeviceText(std::string_view(command).substr(0, command.find('\r')));
        if (dryRun) {
            // Dry-run commands go through MaskedCommand; sent ones go to addCommand and mark the
            // run as a change.
            wouldSend.push_back(RunReport::MaskedCommand(text));
        } else {
            report.addCommand(text);
            report.setChanged(true);
        }
    }
}

std::string FailedCommand(const link::Link& link, std::string_view command) {
    const link::LinkFault& fault = link.fault();
    std::string line = "\"" + PrintableCommand(command) + "\" failed";
    // The outcome is appended only when the fault has one and IsFaultOf ties it to this command.
    if (!fault.outcome.empty() && link::IsFaultOf(fault, command)) line += ": " + fault.outcome;
    return line;
}

std::string PrintableCommand(std::string_view command) {
    // kEscaped turns CR and LF into "\x0d" and "\x0a", so the command stays on one line.
    return TerminalText(link::EscapedCommand(command), LineEnds::kEscaped);
}

}  // namespace kvx::cli
