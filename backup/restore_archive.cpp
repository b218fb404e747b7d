// The restore: check and load the whole archive, send every item, then have the device store and restart.
#include "backup/archive_format.h"
#include "backup/group_progress.h"
#include "backup/transfer.h"
#include "link/device_refusal.h"

namespace kvx::backup {

bool RestoreArchive(TransferContext& context, const std::filesystem::path& path) {
    const BackupConfig& config = context.config;
    // Nothing reaches the device unless the whole file passed its checks.
    if (LoadArchiveFile(path, config.productTitle(), config.counts, context.table).problem !=
        ArchiveProblem::None)
        return false;
    for (std::size_t g = 0; g < context.table.groups.size(); ++g) {
        const int group = static_cast<int>(g + 1);
        const auto& items = context.table.groups[g];
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string command = PutdataCommand(group, static_cast<int>(i + 1), items[i]);
            context.itemsSent = true;
            if (context.link.SendEchoedCommand(command, context.exchangeTimeoutMs, link::kExpectPrompt) != 1)
                return false;
        }
        ReportGroupDone(context, group, "write");
    }
    // The device may drop the link while it restarts, so silence or a lost link count as restarting; only
    // an explicit refusal (or a command that could not even be written) fails the restore.
    const int result = context.link.SendEchoedCommand("savedata restart\r", kSavedataTimeoutMs,
                                                      link::kSingleAttempt | link::kExpectWriteOk);
    if (result == link::kResultNotWritten || link::RefusedByDevice(result, context.link.reply())) {
        if (context.progress) context.progress(-1, "savedata restart refused\r\n");
        return false;
    }
    return true;
}

}  // namespace kvx::backup
