// Reading and writing archive files on disk.
#include "backup/archive_format.h"
#include "platform/whole_file.h"

namespace kvx::backup {

bool WriteArchiveFile(const std::filesystem::path& path, const std::string& bytes) {
    // A new archive is created owner-only from its first byte on (archives hold passwords); an archive that
    // is replaced keeps the permissions its owner gave it.
    return platform::writeFileAtomically(path, bytes, 0600);
}

std::optional<std::string> ReadArchiveFile(const std::filesystem::path& path) {
    std::error_code error;
    return platform::readWholeFile(path, error);
}

ArchiveCheck LoadArchiveFile(const std::filesystem::path& path, const std::string& title,
                             const std::vector<int>& counts, ItemTable& table, ArchiveChecks checks) {
    const auto bytes = ReadArchiveFile(path);
    if (!bytes) return {ArchiveProblem::Unreadable, 0, 0};
    return ExamineArchive(*bytes, title, counts, table, checks);
}

}  // namespace kvx::backup
