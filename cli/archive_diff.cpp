/*
 * Reads two backup archives with the device's checked configuration and compares them item by
 * item, for kvxctl's diff. RunDiff loads the configuration, then each file through Load, and hands
 * both tables to ListItemDifferences. That function writes one line per differing item to the
 * report's output, appends one object per item to the report's "differences" array, and returns
 * the count that decides the exit code.
 */
#include "cli/archive_diff.h"

#include "backup/archive_format.h"
#include "cli/device_session.h"
#include "cli/transfer_config.h"

namespace kvx::cli {

namespace {

// Reads `path` into `table`, checking only the archive's structure. On any problem it writes the
// path and the problem's text through the report and returns false.
bool Load(const std::filesystem::path& path, const backup::BackupConfig& config, backup::ItemTable& table,
          std::ostream& err, RunReport& report) {
    // Only what is needed to read the items: a long item does not stop a comparison.
    const backup::ArchiveCheck check = backup::LoadArchiveFile(path, config.productTitle(), config.counts,
                                                               table, backup::ArchiveChecks::Structure);
    if (check.problem == backup::ArchiveProblem::None) return true;
    report.fail(err, path.string() + ": " + backup::ArchiveProblemText(check));
    return false;
}

}  // namespace

std::size_t ListItemDifferences(const backup::ItemTable& from, const backup::ItemTable& to,
                                const std::pair<const char*, const char*>& names, std::ostream& out,
                                nlohmann::ordered_json& list) {
    // An existing array is appended to; any other value, such as a null field, is first replaced
    // by an empty array so that push_back works.
    if (!list.is_array()) list = nlohmann::ordered_json::array();
    std::size_t count = 0;
    for (std::size_t g = 0; g < from.groups.size(); ++g) {
        for (std::size_t i = 0; i < from.groups[g].size(); ++i) {
            const std::string& before = from.groups[g][i];
            const std::string& after = to.groups[g][i];
            if (before == after) continue;
            ++count;
            // Groups and items are counted from 1 in the output: g = 0, i = 2 prints "group 1 item
            // 3".
            out << "group " << g + 1 << " item " << i + 1 << ": " << PrintableItem(before) << " -> "
                << PrintableItem(after) << "\n";
            list.push_back({{"group", g + 1}, {"item", i + 1}, {names.first, PrintableItem(before)},
                            {names.second, PrintableItem(after)}});
        }
    }
    return count;
}

int RunDiff(const ConnectionArgs& connection, const DiffArgs& args, std::ostream& err, RunReport& report) {
    // Set before any step can fail, so a failed run still reports an empty list.
    report.field("differences") = nlohmann::ordered_json::array();
    std::string error;
    const auto config = LoadCheckedConfig(connection, error);
    if (!config) {
        report.fail(err, error);
        return kExitNoConnection;
    }
    backup::ItemTable older, newer;
    // The second file is read only when the first loaded, so at most one load failure is reported.
    if (!Load(args.older, *config, older, err, report) || !Load(args.newer, *config, newer, err, report))
        return kExitNoConnection;

    // No differences gives kExitOk; any difference gives kExitFailed.
    return ListItemDifferences(older, newer, {"older", "newer"}, report.out(), report.field("differences")) == 0
               ? kExitOk
               : kExitFailed;
}

}  // namespace kvx::cli
