// The end of a run that started successfully: commit or revert what the run changed, re-enable the device's
// command-line time-out, log out and close the link.
//
// With settingsChanged set, the commit button (ExitReason::Commit) sends the operating-mode command and asks
// the commit question ("... リブートします ..." when restartCount is above 0), its details listing what the
// commit makes permanent (CommitDetails); OK sends "savedata restart\r" or "savedata\r". Any other close asks
// the revert question; OK sends "savedata cancel\r" and zeroes both counters and the list of stored commands.
// Cancel at either question stops the sequence with nothing further sent: the program stays open with its
// changes pending (a mode command already sent stays in the device's working configuration). Then, unless
// logout is skipped (after the initialise command) or the device is restarting, "timeout enable\r" and, when
// that succeeded, "exit\r". The link is closed in every case but Cancel.
//
// A commit command is sent once: once it went out it may have landed, so it is never repeated. Its answer
// ("Write OK") confirms it; the device's error word refuses it (4), and the device then stays logged in, so
// the close logs out. Silence or a lost line leaves the commit unconfirmed: the device may have stored the
// change (and, for "savedata restart\r", be restarting) or not. Given a CommitReadBack, the close then asks
// it over the same line; what it learns settles the commit (a device that answers it is not restarting). An
// unsettled "savedata restart\r" counts as a restart (no logout: the device may be down), an unsettled
// "savedata\r" as a failed commit (4), each marked `unconfirmed`. A pending restartCount alone (a store that
// failed after a restart-marked command) never skips the logout.
//
// The error code collects what failed: 1 "timeout enable\r" or "exit\r", 2 "savedata cancel\r",
// 4 "savedata\r" or a refused "savedata restart\r", 8 the operating-mode command. CloseErrorMessage gives
// the one message shown for it; failedCommands names the commands behind it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "link/link.h"
#include "settings/engine/run_state.h"

namespace kvx::settings {

enum class ExitReason { None = 0, Commit = 1, Cancel = 2 };

constexpr int kLogoutFailed = 1;
constexpr int kRevertFailed = 2;
constexpr int kCommitFailed = 4;
constexpr int kModeSelectFailed = 8;

struct CloseResult {
    bool cancelled = false;  // a question was answered with Cancel
    int errorCode = 0;
    bool restarting = false;                  // "savedata restart\r" went out and was not refused
    bool committed = false;                   // "savedata\r" or "savedata restart\r" went out, not refused
    // The commit went out and neither its answer nor a refusal came: `committed` and `restarting` say what
    // the close assumed, not what the device did.
    bool unconfirmed = false;
    // An unconfirmed commit that the CommitReadBack settled over the same line: `committed` is what it found.
    bool readBack = false;
    std::vector<std::string> failedCommands;  // what failed, in the order sent
};

// Learns over the same line whether the device stored the change an unconfirmed commit was to store: true,
// false, or nullopt when the line gave no answer.
using CommitReadBack = std::function<std::optional<bool>(link::Link& link)>;

// Asks a question (UTF-8, "\r\n" line breaks) with OK and Cancel; true for OK. `details`, when not empty, is
// what the answer acts on, one line each, for the box's details button.
using Confirm = std::function<bool(const std::string& question, const std::string& details)>;

// actionMode: the mode byte of workRecord, sent at a commit.
CloseResult RunCloseSequence(link::Link& link, RunState& state, int actionMode, ExitReason reason,
                             bool skipLogout, const Confirm& confirm, const CommitReadBack& readBack = {});

// What the commit question lists as its details: every set command the device accepted in this run, in order
// (state.storedCommands, a password's value masked), then the operating-mode command sent before the
// question, each without its "\r" and ending in "\n". The revert question has none.
std::string CommitDetails(const RunState& state, int actionMode);

// Sends "savedata cancel\r", the close's revert: the device's working configuration goes back to what it
// stored at its last commit. False when the device did not confirm it.
bool RevertWorkingConfiguration(link::Link& link);

// The message for a non-zero error code: 1 "正常に終了できませんでした。", else with the 2 bit
// "設定情報を復元できませんでした。(%02x)", else with the 4 bit "設定情報を反映できませんでした。(%02x)",
// else (the mode command failed, possibly with 1) "動作モードを設定できませんでした。(%02x)". Empty for 0.
std::string CloseErrorMessage(int errorCode);

// What a close that failed did all the same, for beside its message: when the operating-mode command failed
// but the commit went through, that the settings were stored (and that the device restarts). Empty otherwise.
std::string CloseOutcomeNote(const CloseResult& result);

}  // namespace kvx::settings
