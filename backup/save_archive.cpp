// The save: fetch every group from the device, then write the archive in one go.
#include "backup/archive_format.h"
#include "backup/getdata_reply.h"
#include "backup/group_progress.h"
#include "backup/transfer.h"

namespace kvx::backup {

bool SaveArchive(TransferContext& context, const std::filesystem::path& path) {
    const std::vector<int>& counts = context.config.counts;
    context.table.shape(counts);
    for (std::size_t g = 0; g < counts.size(); ++g) {
        const int group = static_cast<int>(g + 1);
        const std::string command = "getdata " + std::to_string(group) + "\r";
        if (context.link.SendCommand(command, context.exchangeTimeoutMs, link::kExpectPrompt) != 1)
            return false;
        // A short answer fails the save rather than filling the group with whatever follows the answer.
        auto items = ParseGetdataReply(context.link.reply(), counts[g]);
        if (!items) return false;
        context.table.groups[g] = std::move(*items);
        ReportGroupDone(context, group, "read");
    }
    return WriteArchiveFile(path, EncodeArchive(context.config.productTitle(), context.table));
}

}  // namespace kvx::backup
