#include "cli/commit_outcome.h"

#include <algorithm>
#include <sstream>

#include "cli/await_restart.h"
#include "cli/device_session.h"
#include "link/expect_code.h"

namespace kvx::cli {

namespace {

// How long the read-back over the same line waits for "savedata cancel" to be answered: a device still busy
// with the commit answers the commit first.
constexpr unsigned kSameLineReadBackMs = 30000;

constexpr const char* kByAnswer = "answer";
constexpr const char* kBySameLine = "read back on the same line";
constexpr const char* kByNewLogin = "read back after logging in again";

// The working configuration made the stored one, then the check: what the device stored.
std::optional<bool> ReadStored(link::Link& link, const ChangeCheck& check, unsigned timeoutMs) {
    const int cancelled =
        link.SendEchoedCommand("savedata cancel\r", timeoutMs, link::kExpectWriteOk | link::kSingleAttempt);
    if (cancelled != link::kResultOk) return std::nullopt;
    TracingExchange reads(link, false);
    return check(reads);
}

// A new session, the read-back on it and its logout; nullopt when any of it failed.
std::optional<bool> ReadStoredAfterLogin(link::Link& link, const CommitRun& run, bool restarting, int mode) {
    std::string error;
    const auto plan = MakeSettingsPlan(run.connection, error);
    if (!plan) return std::nullopt;
    std::optional<bool> stored;
    const StartupTry tryOnce = [&]() -> std::optional<std::string> {
        std::ostringstream quiet;  // a failed try is what the read-back expects of a device that went away
        if (!StartSettingsSession(link, *plan, quiet)) return std::nullopt;
        stored = ReadStored(link, run.check, settings::kShortTimeoutMs);
        settings::RunState clean;
        EndSettingsSession(link, clean, mode, settings::ExitReason::None, quiet);
        if (!stored) return std::nullopt;
        return std::string();
    };
    // A device that may be restarting is given the time --await-restart allows; any other gets one try.
    if (restarting && run.awaitRestartSeconds)
        AwaitRestart(link, tryOnce, std::chrono::seconds(*run.awaitRestartSeconds));
    else
        tryOnce();
    return stored;
}

std::string CommitCommandName(bool restart) { return restart ? "\"savedata restart\"" : "\"savedata\""; }

}  // namespace

bool CommitAndSettle(link::Link& link, const CommitRun& run, settings::RunState& state, int mode,
                     RunReport* report, std::ostream& err, settings::CloseResult& outcome) {
    const bool restart = state.restartCount > 0;
    settings::CommitReadBack sameLine;
    if (run.check)
        sameLine = [&](link::Link& line) { return ReadStored(line, run.check, kSameLineReadBackMs); };
    settings::CloseResult closed =
        CloseSettingsSession(link, state, mode, settings::ExitReason::Commit, sameLine);

    // Not settled on the same line: a new session, unless the run was told to stop.
    bool newLogin = false;
    if (closed.unconfirmed && run.check && !link.interrupted()) {
        if (const std::optional<bool> stored = ReadStoredAfterLogin(link, run, restart, mode)) {
            newLogin = true;
            closed.unconfirmed = false;
            closed.committed = *stored;
            // Whether it restarted is not known, unless nothing was stored (then nothing restarted).
            closed.restarting = restart && *stored;
            // The new session logged out; the logout the lost line could not carry is moot.
            closed.errorCode &= ~settings::kLogoutFailed;
            std::erase_if(closed.failedCommands, [](const std::string& command) {
                return command == "timeout enable\r" || command == "exit\r";
            });
        }
    }
    // The commit's failure stands only when it did not store the change.
    const std::string command = restart ? "savedata restart\r" : "savedata\r";
    std::erase(closed.failedCommands, command);
    closed.errorCode &= ~settings::kCommitFailed;
    if (!closed.committed || closed.unconfirmed) {
        closed.errorCode |= settings::kCommitFailed;
        closed.failedCommands.push_back(command);
    }

    const bool settled = closed.readBack || newLogin;
    const char* how = !settled ? kByAnswer : closed.readBack ? kBySameLine : kByNewLogin;
    if (closed.unconfirmed) {
        err << "kvxctl: " << CommitCommandName(restart)
            << " was sent and not answered: the device may hold the change (sent, not confirmed)\n";
    } else if (settled) {
        // A failure line (the cause) only when the change was not stored.
        err << (closed.committed ? "" : "kvxctl: ") << CommitCommandName(restart) << " was not answered; "
            << how << ": the device " << (closed.committed ? "stored the change" : "did not store the change")
            << "\n";
    }
    const bool ended = WriteCloseFailure(link, closed, err);
    if (report != nullptr) {
        const auto flag = [](bool value, bool known) {
            return known ? nlohmann::ordered_json(value) : nlohmann::ordered_json(nullptr);
        };
        report->field("committed") = flag(closed.committed, !closed.unconfirmed);
        // A commit without restart restarts nothing; a restarting one found stored after a new login may or
        // may not have restarted.
        if (run.reportsRestart)
            report->field("restarted") =
                flag(closed.restarting, !restart || (!closed.unconfirmed && !(newLogin && closed.committed)));
        report->field("commit_check") = closed.unconfirmed ? nlohmann::ordered_json(nullptr) : how;
    }
    outcome = closed;
    return ended && !closed.unconfirmed;
}

}  // namespace kvx::cli
