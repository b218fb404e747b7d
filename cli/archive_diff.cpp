#include "cli/archive_diff.h"

#include "backup/archive_format.h"
#include "cli/device_session.h"
#include "cli/transfer_config.h"
#include "platform/cp932.h"

namespace kvx::cli {

namespace {

bool Load(const std::filesystem::path& path, const backup::BackupConfig& config, backup::ItemTable& table,
          std::ostream& err) {
    // Only what is needed to read the items: a long item does not stop a comparison.
    const backup::ArchiveCheck check = backup::LoadArchiveFile(path, config.productTitle(), config.counts,
                                                               table, backup::ArchiveChecks::Structure);
    if (check.problem == backup::ArchiveProblem::None) return true;
    err << "kvxctl: " << path.string() << ": " << backup::ArchiveProblemText(check) << "\n";
    return false;
}

// An item for the terminal: decoded to UTF-8, with control bytes escaped (\xNN) so that an archive can
// never drive the terminal (clear it, move the cursor, retitle the window).
std::string Printable(const std::string& item) {
    std::string out;
    for (const char c : platform::cp932ToUtf8Lossy(item)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

int RunDiff(const ConnectionArgs& connection, const DiffArgs& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const auto config = LoadCheckedConfig(connection, error);
    if (!config) {
        err << "kvxctl: " << error << "\n";
        return kExitNoConnection;
    }
    backup::ItemTable older, newer;
    if (!Load(args.older, *config, older, err) || !Load(args.newer, *config, newer, err))
        return kExitNoConnection;

    bool differ = false;
    for (std::size_t g = 0; g < older.groups.size(); ++g) {
        for (std::size_t i = 0; i < older.groups[g].size(); ++i) {
            const std::string& before = older.groups[g][i];
            const std::string& after = newer.groups[g][i];
            if (before == after) continue;
            differ = true;
            out << "group " << g + 1 << " item " << i + 1 << ": " << Printable(before) << " -> "
                << Printable(after) << "\n";
        }
    }
    return differ ? kExitFailed : kExitOk;
}

}  // namespace kvx::cli
