// The save: fetch every group from the device, check that every item can be written back as it is, then
// write the archive in one go.
#include "backup/archive_format.h"
#include "backup/getdata_reply.h"
#include "backup/group_progress.h"
#include "backup/transfer.h"

namespace kvx::backup {

namespace {

void LogLine(TransferContext& context, const std::string& text) {
    if (context.progress) context.progress(-1, text + "\r\n");
}

// Every item must come back unchanged through a restore: an archive that restore would refuse, or restore
// differently, is never written.
bool EveryItemRestorable(TransferContext& context) {
    for (std::size_t g = 0; g < context.table.groups.size(); ++g) {
        const auto& items = context.table.groups[g];
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int group = static_cast<int>(g + 1), item = static_cast<int>(i + 1);
            const ItemProblem problem = CheckRestorableItem(group, item, items[i]);
            if (problem == ItemProblem::None) continue;
            LogLine(context, ItemProblemText(group, item, problem));
            return false;
        }
    }
    return true;
}

// The encoded archive read back as a restore reads it: the same items, or it is not written.
bool ReadsBackUnchanged(const TransferContext& context, const std::string& bytes) {
    ItemTable reread;
    return ExamineArchive(bytes, context.config.productTitle(), context.config.counts, reread).problem ==
               ArchiveProblem::None &&
           reread.groups == context.table.groups;
}

}  // namespace

bool FetchDeviceItems(TransferContext& context) {
    const std::vector<int>& counts = context.config.counts;
    context.table.shape(counts);
    for (std::size_t g = 0; g < counts.size(); ++g) {
        const int group = static_cast<int>(g + 1);
        const std::string command = "getdata " + std::to_string(group) + "\r";
        if (context.link.SendEchoedCommand(command, context.exchangeTimeoutMs, link::kExpectPrompt) != 1)
            return false;
        // A short or malformed answer fails the save rather than filling the group with whatever follows.
        GetdataItems parsed = ParseGetdataReply(context.link.reply(), group, counts[g]);
        if (!parsed.ok()) {
            LogLine(context, "data " + std::to_string(group) + ": " + parsed.problem);
            return false;
        }
        context.table.groups[g] = std::move(parsed.items);
        ReportGroupDone(context, group, "read");
    }
    return true;
}

bool SaveArchive(TransferContext& context, const std::filesystem::path& path) {
    // A file that cannot be written fails the save before the device is asked for anything.
    if (const std::string problem = ArchiveWriteProblem(path); !problem.empty()) {
        LogLine(context, problem);
        return false;
    }
    if (!FetchDeviceItems(context) || !EveryItemRestorable(context)) return false;
    const std::string bytes = EncodeArchive(context.config.productTitle(), context.table);
    if (!ReadsBackUnchanged(context, bytes)) {
        LogLine(context, "the archive would not read back as saved");
        return false;
    }
    if (context.keepIdenticalArchive) {
        std::error_code ignored;
        const auto existing = ReadArchiveFile(path, ignored);
        context.archiveUnchanged = existing && *existing == bytes;
        if (context.archiveUnchanged) return true;
    }
    if (!WriteArchiveFile(path, bytes)) {
        LogLine(context, path.string() + ": the archive could not be written");
        return false;
    }
    return true;
}

}  // namespace kvx::backup
