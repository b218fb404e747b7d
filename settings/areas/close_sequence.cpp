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

// "savedata restart\r": the device restarts, so silence or a lost line after it is what success looks like;
// only a command that never went out or the device's explicit refusal fails the commit. True when the device
// is restarting.
bool CommitWithRestart(link::Link& link, CloseResult& result) {
    constexpr std::string_view kCommand = "savedata restart\r";
    const int sent =
        link.SendEchoedCommand(kCommand, kCommitTimeoutMs, link::kExpectWriteOk | link::kSingleAttempt);
    if (sent != link::kResultNotWritten && !link::RefusedByDevice(sent, link.reply())) {
        result.committed = true;
        return true;
    }
    result.errorCode += kCommitFailed;
    Failed(result, kCommand);
    return false;
}

// Commit or revert; false when the user cancelled the question.
bool CommitOrRevert(link::Link& link, RunState& state, int actionMode, ExitReason reason,
                    const Confirm& confirm, CloseResult& result) {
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
        if (restart) {
            result.restarting = CommitWithRestart(link, result);
        } else if (Sent(link, "savedata\r", kCommitTimeoutMs, link::kExpectWriteOk)) {
            result.committed = true;
        } else {
            result.errorCode += kCommitFailed;
            Failed(result, "savedata\r");
        }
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
                             bool skipLogout, const Confirm& confirm) {
    CloseResult result;
    if (state.settingsChanged != 0 && !CommitOrRevert(link, state, actionMode, reason, confirm, result)) {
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
    if (!(result.errorCode & kModeSelectFailed) || !result.committed) return {};
    return result.restarting ? "設定内容は反映されました。装置はリブートします。"
                             : "設定内容は反映されました。";
}

}  // namespace kvx::settings
