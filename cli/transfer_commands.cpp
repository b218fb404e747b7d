#include "cli/transfer_commands.h"

#include "backup/archive_format.h"
#include "backup/backup_startup.h"
#include "cli/device_session.h"
#include "cli/progress_display.h"
#include "cli/transfer_config.h"

namespace kvx::cli {

namespace {

// What can be checked before the device is contacted: a restore file must pass every check the restore
// makes, and a save needs an existing directory to write into.
bool CheckFileBeforeConnecting(const TransferArgs& args, backup::Direction direction,
                               const backup::BackupConfig& config, std::ostream& err) {
    if (direction == backup::Direction::Restore) {
        backup::ItemTable table;
        const backup::ArchiveCheck check =
            backup::LoadArchiveFile(args.file, config.productTitle(), config.counts, table);
        if (check.problem == backup::ArchiveProblem::None) return true;
        err << "kvxctl: cannot restore " << args.file.string() << ": " << backup::ArchiveProblemText(check)
            << "\n";
        return false;
    }
    const std::string problem = backup::ArchiveWriteProblem(args.file);
    if (problem.empty()) return true;
    err << "kvxctl: cannot save to " << problem << "\n";
    return false;
}

}  // namespace

int RunTransferCommand(link::Link& link, const ConnectionArgs& connection, const TransferArgs& args,
                       backup::Direction direction, std::ostream& err, bool terminal) {
    std::string error;
    const auto plan = MakeConnectionPlan(connection, error);
    auto config = plan ? LoadCheckedConfig(connection, error) : std::nullopt;
    if (!config) {
        err << "kvxctl: " << error << "\n";
        return kExitNoConnection;
    }
    ApplyConnectionPlan(*plan, *config);
    if (!CheckFileBeforeConnecting(args, direction, *config, err))
        return direction == backup::Direction::Restore ? kExitFailed : kExitNoConnection;

    ProgressDisplay display(err, terminal);
    const backup::Progress progress = [&display](int position, std::string_view text) {
        display.report(position, text);
    };
    PrepareLink(link, *plan);
    const backup::StartupOutcome startup =
        backup::RunBackupStartup(link, *config, PortChoiceFor(*plan), progress);
    if (!startup.connected) {
        const std::string message = !startup.message.empty() ? MessageLines(startup.message)
                                    : startup.firmwareLoader ? kFirmwareLoaderMessage
                                                             : "the device did not answer \"ATT1\" (its console may be in use)";
        err << "kvxctl: " << message << "\n";
        link.Close();
        link.setEventLog({});
        return kExitNoConnection;
    }

    backup::ItemTable table;
    backup::TransferContext context{link, *config, table, progress};
    context.exchangeTimeoutMs = args.timeoutMs;
    display.setTotal(config->num + 1);
    const backup::TransferOutcome outcome = backup::RunTransfer(
        context, direction, args.file, [&display](const std::string& text) { display.status(text); });
    display.finish();
    if (!backup::CloseBackupLink(link, outcome.restarted)) err << "kvxctl: 正常に終了できませんでした。\n";
    link.setEventLog({});
    return outcome.success ? kExitOk : kExitFailed;
}

}  // namespace kvx::cli
