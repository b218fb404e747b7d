/*
 * Runs kvxctl's save and restore through the backup utility's start-up and transfer.
 * RunTransferCommand builds the plan and configuration and checks the archive file before any
 * connection, then hands off to a TransferRun. TransferRun starts the session, runs the transfer
 * with a progress display and closes the link. Its CommandWatch keeps the last masked command
 * sent, so failedAt can name where a failure happened; for a restore, a second watch records each
 * putdata and savedata command into the report. After a restore that restarted the device,
 * awaitRestart waits for it to answer and, unless verification is off, compares its items with the
 * archive.
 */
#include "cli/transfer_commands.h"

#include "backup/archive_format.h"
#include "backup/backup_startup.h"
#include "cli/archive_diff.h"
#include "cli/await_restart.h"
#include "cli/device_session.h"
#include "cli/progress_display.h"
#include "cli/startup_failure.h"
#include "cli/transfer_config.h"
#include "platform/sha256.h"

namespace kvx::cli {

namespace {

// What can be checked before the device is contacted: a restore file must pass every check the restore
// makes (its items land in `archive`), and a save needs an existing directory to write into.
bool CheckFileBeforeConnecting(const TransferArgs& args, backup::Direction direction,
                               const backup::BackupConfig& config, backup::ItemTable& archive, std::ostream& err,
                               RunReport& report) {
    if (direction == backup::Direction::Restore) {
        const backup::ArchiveCheck check =
            backup::LoadArchiveFile(args.file, config.productTitle(), config.counts, archive);
        if (check.problem == backup::ArchiveProblem::None) return true;
        report.fail(err, "cannot restore " + args.file.string() + ": " + backup::ArchiveProblemText(check));
        return false;
    }
    // An empty problem text means the path can be written to.
    const std::string problem = backup::ArchiveWriteProblem(args.file);
    if (problem.empty()) return true;
    report.fail(err, "cannot save to " + problem);
    return false;
}

class TransferRun {
  public:
    TransferRun(link::Link& link, const ConnectionPlan& plan, backup::BackupConfig& config,
                const TransferArgs& args, std::ostream& err, bool terminal, RunReport& report)
        : link_(link),
          plan_(plan),
          config_(config),
          args_(args),
          err_(err),
          report_(report),
          display_(err, terminal, args.verbose || config.debug == backup::kDebugPaneShown),
          lastCommand_(link, [this](std::string_view command) {
              // The take-back of a failed restore is no step of the transfer: the cause is the step before.
              if (command != "savedata cancel") lastSent_ = RunReport::MaskedCommand(command);
          }) {}

    int save();
    int restore(const backup::ItemTable& archive);

  private:
    bool start();
    backup::TransferOutcome transfer(backup::Direction direction);
    // Where a transfer failed: what the link saw go wrong (its failed command, with the attempts and
    // time-out), else the last command sent. Taken before the logout is sent.
    std::string failedAt() const;
    // Writes and reports the cause of a failed transfer.
    int fail(const std::string& what, const std::string& where);
    int awaitRestart(const backup::ItemTable& archive);
    backup::Progress progress() {
        return [this](int position, std::string_view text) { display_.report(position, text); };
    }

    link::Link& link_;
    const ConnectionPlan& plan_;
    backup::BackupConfig& config_;
    const TransferArgs& args_;
    std::ostream& err_;
    RunReport& report_;
    ProgressDisplay display_;
    // Filled with the device's items by the transfer or by FetchDeviceItems; save counts them, and
    // restore compares them with the archive.
    backup::ItemTable table_;
    CommandWatch lastCommand_;
    std::string lastSent_;  // for the cause of a failure
};

bool TransferRun::start() {
    PrepareLink(link_, plan_);
    const backup::StartupOutcome startup =
        backup::RunBackupStartup(link_, config_, PortChoiceFor(plan_), progress());
    if (startup.connected) return true;
    if (!startup.message.empty()) {
        report_.setMessage(MessageLines(startup.message));
        err_ << "kvxctl: " << MessageLines(startup.message) << "\n";
    }
    // config_.retry is the count the start-up ran with; retryFromOption decides whether the
    // message names --retry or the file's RETRY.
    ReportFailureCause(StartupFailureCause(link_, {config_.retry, plan_.retryFromOption, startup.versionText,
                                                   startup.firmwareLoader}),
                       err_, report_);
    CloseAfterFailedStartup(link_);
    // Every path in this file that ends a session clears the link's event log the same way.
    link_.setEventLog({});
    return false;
}

backup::TransferOutcome TransferRun::transfer(backup::Direction direction) {
    backup::TransferContext context{link_, config_, table_, progress()};
    context.exchangeTimeoutMs = args_.timeoutMs;
    context.keepIdenticalArchive = true;
    // The display's total is config_.num + 1; with num 40 the progress runs to 41.
    display_.setTotal(config_.num + 1);
    // Each status line goes both to the display and to the report's message, so the report ends
    // holding the last status.
    const backup::TransferOutcome outcome = backup::RunTransfer(context, direction, args_.file, [this](const std::string& text) {
        display_.status(text);
        report_.setMessage(text);
    });
    display_.finish();
    // Only a successful save sets changed, and only when the archive written differs from what was
    // there before.
    if (direction == backup::Direction::Save && outcome.success) report_.setChanged(!context.archiveUnchanged);
    return outcome;
}

std::string TransferRun::failedAt() const {
    // The link's fault is the cause only when it is the last command's: an earlier failure the transfer went
    // past (the silence of a restarting device) never names a later one.
    const link::LinkFault& fault = link_.fault();
    // A fault with no command is taken as the last command's; a fault tied to another command is
    // ignored, and the last sent command is named instead.
    const bool lastCommands = fault.command.empty() || link::IsFaultOf(fault, lastSent_);
    if (fault.kind != link::FaultKind::None && lastCommands) return ": " + fault.cause;
    // The result begins with ": " or " at ", so fail can join it directly after the "what" text;
    // it is empty when nothing was sent.
    return lastSent_.empty() ? std::string() : " at \"" + lastSent_ + "\"";
}

int TransferRun::fail(const std::string& what, const std::string& where) {
    report_.fail(err_, what + where);
    return kExitFailed;
}

int TransferRun::save() {
    // Set before the start-up, so even the report of a run that never connected holds these fields
    // with empty values.
    report_.field("sha256") = "";
    report_.field("items") = 0;
    if (!start()) return kExitNoConnection;
    const backup::TransferOutcome outcome = transfer(backup::Direction::Save);
    // Taken before CloseBackupLink, whose logout exchanges come after the transfer's last command.
    const std::string where = failedAt();
    // A failed close only writes a line; the exit code follows the transfer's outcome.
    if (!backup::CloseBackupLink(link_, false)) err_ << "kvxctl: 正常に終了できませんでした。\n";
    link_.setEventLog({});
    if (!outcome.success) return fail("the save failed", where);
    std::error_code error;
    // The hash is taken from the file as read back; if reading it fails, the empty sha256 set
    // earlier stays.
    if (const auto bytes = backup::ReadArchiveFile(args_.file, error))
        report_.field("sha256") = platform::sha256Hex(*bytes);
    int items = 0;
    for (const auto& group : table_.groups) items += static_cast<int>(group.size());
    report_.field("items") = items;
    return kExitOk;
}

int TransferRun::restore(const backup::ItemTable& archive) {
    report_.field("restart") = false;
    report_.field("restarted") = false;
    report_.field("verified") = false;
    report_.field("not_held") = nlohmann::ordered_json::array();
    report_.field("version") = "";
    report_.field("differences") = nlohmann::ordered_json::array();
    if (!start()) return kExitNoConnection;
    // A preview or ifChanged reads the device's items first, to compare them with the archive
    // before anything is written.
    if (args_.preview || args_.ifChanged) {
        backup::TransferContext context{link_, config_, table_, progress()};
        context.exchangeTimeoutMs = args_.timeoutMs;
        if (!backup::FetchDeviceItems(context)) {
            const std::string where = failedAt();
            backup::CloseBackupLink(link_, false);
            link_.setEventLog({});
            return fail("reading the device's items failed", where);
        }
        // ListItemDifferences writes the differences to the report's output and into
        // "differences", and returns their count.
        const bool differ = ListItemDifferences(table_, archive, {"device", "archive"}, report_.out(),
                                                report_.field("differences")) > 0;
        // A restore that writes ends in "savedata restart": the preview tells whether one would write.
        report_.field("restart") = differ;
        // A preview stops here whatever the comparison found; ifChanged stops only when nothing
        // differs and otherwise goes on to the restore.
        if (args_.preview || !differ) {
            if (!backup::CloseBackupLink(link_, false)) err_ << "kvxctl: 正常に終了できませんでした。\n";
            link_.setEventLog({});
            if (!differ) err_ << "the device holds the archive's items: nothing to restore\n";
            return kExitOk;
        }
    }
    report_.field("restart") = true;
    const backup::TransferOutcome outcome = transfer(backup::Direction::Restore);
    const std::string where = failedAt();
    // CloseBackupLink is told whether the device restarted.
    if (!backup::CloseBackupLink(link_, outcome.restarted)) err_ << "kvxctl: 正常に終了できませんでした。\n";
    link_.setEventLog({});
    report_.field("restarted") = outcome.restarted;
    if (!outcome.success) {
        const int failed = fail("the restore failed", where);
        // Present only when a take-back was sent: true means the device confirmed it, false means
        // it did not.
        if (outcome.itemsTakenBack) {
            report_.field("items_taken_back") = *outcome.itemsTakenBack;
            err_ << (*outcome.itemsTakenBack
                         ? "the items sent were taken back (\"savedata cancel\"): the device's working "
                           "configuration is as before the restore\n"
                         : "kvxctl: \"savedata cancel\" was sent to take back the items sent, not confirmed: "
                           "the device's working configuration may hold some of them\n");
        }
        return failed;
    }
    // The wait happens only when the device restarted and awaitRestartSeconds holds a value.
    return outcome.restarted && args_.awaitRestartSeconds ? awaitRestart(archive) : kExitOk;
}

int TransferRun::awaitRestart(const backup::ItemTable& archive) {
    // The items the device holds after it came back, read in the session that found it back.
    std::optional<bool> itemsRead;
    // Each try runs a fresh start-up. When it connects and verification is on, the items are read
    // into table_ in that same session, so itemsRead holds the result of the last try that
    // connected.
    const StartupTry tryStartup = [&]() -> std::optional<std::string> {
        PrepareLink(link_, plan_);
        const backup::StartupOutcome startup =
            backup::RunBackupStartup(link_, config_, PortChoiceFor(plan_), progress());
        if (startup.connected && !args_.noVerify) {
            backup::TransferContext context{link_, config_, table_, progress()};
            context.exchangeTimeoutMs = args_.timeoutMs;
            itemsRead = backup::FetchDeviceItems(context);
        }
        // A try counts as answered only when it connected and its logout went through; a start-up
        // that did not connect closes the link instead.
        const bool answered = startup.connected && backup::CloseBackupLink(link_, false);
        if (!startup.connected) link_.Close();
        link_.setEventLog({});
        // nullopt tells AwaitRestartReported that this try failed; otherwise the device's version
        // text is returned.
        if (!answered) return std::nullopt;
        return DeviceText(startup.versionText);
    };
    int exitCode = AwaitRestartReported(link_, tryStartup, *args_.awaitRestartSeconds, report_, err_);
    if (exitCode == kExitOk && !args_.noVerify) {
        // Unset or false: the items were not read back in a session that answered.
        if (!itemsRead || !*itemsRead) {
            report_.fail(err_, "the device's items could not be read back after the restart");
            exitCode = kExitFailed;
        } else if (ListItemDifferences(table_, archive, {"device", "archive"}, err_,
                                       report_.field("not_held")) > 0) {
            report_.fail(err_,
                         "after the restart the device does not hold the archive's items (listed above)");
            exitCode = kExitFailed;
        } else {
            report_.field("verified") = true;
        }
    }
    // The archive went out, but a device that does not come back, or not with the archive's items, is no
    // restore that succeeded.
    if (exitCode != kExitOk) report_.setMessage("復元に失敗しました");
    return exitCode;
}

}  // namespace

int RunTransferCommand(link::Link& link, const ConnectionArgs& connection, const TransferArgs& args,
                       backup::Direction direction, std::ostream& err, bool terminal, RunReport& report) {
    report.field("archive") = args.file.string();
    std::string error;
    const auto plan = MakeConnectionPlan(connection, error);
    // The configuration is loaded only once a plan exists; whichever step fails leaves its message
    // in error.
    auto config = plan ? LoadCheckedConfig(connection, error) : std::nullopt;
    if (!config) {
        report.fail(err, error);
        return kExitNoConnection;
    }
    ApplyConnectionPlan(*plan, *config);
    backup::ItemTable archive;
    // A restore file that fails its checks exits with kExitFailed, while a save target that cannot
    // be written gives kExitNoConnection.
    if (!CheckFileBeforeConnecting(args, direction, *config, archive, err, report))
        return direction == backup::Direction::Restore ? kExitFailed : kExitNoConnection;

    TransferRun run(link, *plan, *config, args, err, terminal, report);
    if (direction == backup::Direction::Save) return run.save();
    // Every putdata and the commit count as changes; the report lists them.
    const CommandWatch watch(link, report.commandRecorder([](std::string_view command) {
        // Only putdata commands and savedata commands (the commit, and any take-back) are recorded
        // as changes.
        return command.starts_with("putdata ") || command.starts_with("savedata");
    }));
    const int exitCode = run.restore(archive);
    // The restore counts as a change exactly when the report lists a command.
    report.setChanged(!report.commands().empty());
    return exitCode;
}

}  // namespace kvx::cli
