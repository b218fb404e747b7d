#include "settings/areas/close_sequence.h"

#include <cstdio>

#include "link/device_refusal.h"
#include "link/expect_code.h"
#include "settings/engine/device_exchange.h"
#include "settings/engine/operating_modes.h"

namespace kvx::settings {

namespace {

constexpr unsigned kCommitTimeoutMs = 5000;  // the commit commands, the mode command and "exit\r"

constexpr const char* kCommitWithRestart = "設定内容を反映後、リブートします。\r\nよろしいですか？";
constexpr const char* kCommit = "設定内容を反映します。\r\nよろしいですか？";
constexpr const char* kRevert = "設定情報を元に戻します。\r\nよろしいですか？";

// The reply starts at the command's echo, so an answer that outlived an earlier exchange never counts for it.
bool Sent(link::Link& link, std::string_view command, unsigned timeoutMs, unsigned expectCode) {
    return link.SendEchoedCommand(command, timeoutMs, expectCode) == link::kResultOk;
}

// "exit" expects no prompt after it: its answer is taken as it comes.
bool LoggedOut(link::Link& link) {
    return link.SendCommand("exit\r", kCommitTimeoutMs, link::kExpectOk) == link::kResultOk;
}

void Failed(CloseResult& result, std::string_view command) { result.failedCommands.emplace_back(command); }

// What became of a commit command sent once.
enum class CommitAnswer { Confirmed, Refused, Unanswered };

CommitAnswer SendCommit(link::Link& link, std::string_view command) {
    const int sent =
        link.SendEchoedCommand(command, kCommitTimeoutMs, link::kExpectWriteOk | link::kSingleAttempt);
    if (sent == link::kResultOk) return CommitAnswer::Confirmed;
    // A command that never went out, or one the device refused, stored nothing.
    if (sent == link::kResultNotWritten || link::RefusedByDevice(sent, link.reply()))
        return CommitAnswer::Refused;
    return CommitAnswer::Unanswered;
}

// "savedata restart\r" or "savedata\r", sent once; an unanswered one is read back over the same line when the
// caller can. Sets the result's commit flags, and kCommitFailed with the command when the commit failed.
void Commit(link::Link& link, bool restart, const CommitReadBack& readBack, CloseResult& result) {
    const std::string_view command = restart ? "savedata restart\r" : "savedata\r";
    const CommitAnswer answer = SendCommit(link, command);
    std::optional<bool> stored;
    if (answer == CommitAnswer::Unanswered) {
        result.unconfirmed = true;
        if (readBack && !link.interrupted()) stored = readBack(link);
    }
    if (stored) {
        // The device answered over the same session, so it is not restarting.
        result.unconfirmed = false;
        result.readBack = true;
        result.committed = *stored;
    } else {
        result.committed = answer != CommitAnswer::Refused;
        result.restarting = restart && result.committed;
    }
    // An unconfirmed restart is taken for one (the device may be down); an unconfirmed "savedata" is not
    // taken for a commit.
    if (!result.committed || (result.unconfirmed && !restart)) {
        result.errorCode += kCommitFailed;
        Failed(result, command);
    }
}

// Commit or revert; false when the user cancelled the question.
bool CommitOrRevert(link::Link& link, RunState& state, int actionMode, ExitReason reason,
                    const Confirm& confirm, const CommitReadBack& readBack, CloseResult& result) {
    if (reason == ExitReason::Commit) {
        // A mode the device reported outside the four known ones cannot be selected again.
        const std::string select = ActionModeSelectCommand(actionMode);
        if (select.empty() || !Sent(link, select, kCommitTimeoutMs, link::kExpectPrompt)) {
            result.errorCode = kModeSelectFailed;
            Failed(result,
                   select.empty() ? std::string_view("action_mode select") : std::string_view(select));
        }
        const bool restart = state.restartCount > 0;
        if (!confirm(restart ? kCommitWithRestart : kCommit, CommitDetails(state, actionMode))) return false;
        Commit(link, restart, readBack, result);
        return true;
    }
    if (!confirm(kRevert, {})) return false;
    if (!RevertWorkingConfiguration(link)) {
        result.errorCode = kRevertFailed;
        Failed(result, "savedata cancel\r");
    }
    state.settingsChanged = 0;
    state.restartCount = 0;
    state.storedCommands.clear();
    return true;
}

std::string WithCode(const char* text, int errorCode) {
    char code[8];
    std::snprintf(code, sizeof code, "(%02x)", static_cast<unsigned>(errorCode) & 0xFFu);
    return std::string(text) + code;
}

}  // namespace

std::string CommitDetails(const RunState& state, int actionMode) {
    std::string details;
    for (const std::string& command : state.storedCommands) details += command + "\n";
    std::string select = ActionModeSelectCommand(actionMode);
    if (!select.empty()) {
        select.pop_back();  // its "\r"
        details += select + "\n";
    }
    return details;
}

bool RevertWorkingConfiguration(link::Link& link) {
    return Sent(link, "savedata cancel\r", kCommitTimeoutMs, link::kExpectWriteOk);
}

CloseResult RunCloseSequence(link::Link& link, RunState& state, int actionMode, ExitReason reason,
                             bool skipLogout, const Confirm& confirm, const CommitReadBack& readBack) {
    CloseResult result;
    if (state.settingsChanged != 0 &&
        !CommitOrRevert(link, state, actionMode, reason, confirm, readBack, result)) {
        result.cancelled = true;
        return result;
    }
    // Only a device that is restarting ends the session itself; any other close logs out, so the console is
    // never left logged in with its time-out off.
    if (!skipLogout && !result.restarting) {
        if (!Sent(link, "timeout enable\r", kShortTimeoutMs, link::kExpectPrompt)) {
            result.errorCode += kLogoutFailed;
            Failed(result, "timeout enable\r");
            // A program told to stop waits for no answer, yet still leaves the console: left in its command
            // interface, the device would answer no later connection's probes.
            if (link.interrupted()) LoggedOut(link);
        } else if (!LoggedOut(link)) {
            result.errorCode += kLogoutFailed;
            Failed(result, "exit\r");
        }
    }
    link.Close();
    return result;
}

std::string CloseErrorMessage(int errorCode) {
    if (errorCode == 0) return {};
    if (errorCode == kLogoutFailed) return "正常に終了できませんでした。";
    if (errorCode & kRevertFailed) return WithCode("設定情報を復元できませんでした。", errorCode);
    if (errorCode & kCommitFailed) return WithCode("設定情報を反映できませんでした。", errorCode);
    return WithCode("動作モードを設定できませんでした。", errorCode);
}

std::string CloseOutcomeNote(const CloseResult& result) {
    if (!(result.errorCode & kModeSelectFailed) || !result.committed || result.unconfirmed) return {};
    return result.restarting ? "設定内容は反映されました。装置はリブートします。"
                             : "設定内容は反映されました。";
}

}  // namespace kvx::settings
