// Reading and writing archive files on disk.
#include "backup/archive_format.h"
#include "platform/whole_file.h"

namespace kvx::backup {

bool WriteArchiveFile(const std::filesystem::path& path, const std::string& bytes) {
    platform::removeStaleTemporaries(path.parent_path());
    // An archive holds passwords: it is written owner-only from its first byte on, and one that replaces an
    // older archive ends owner-only too, whatever mode the old one had.
    return platform::writeFileAtomically(path, bytes, 0600, platform::ExistingMode::Replace);
}

std::string ArchiveWriteProblem(const std::filesystem::path& path) {
    const std::error_code error = platform::checkReplaceable(path);
    return error ? path.string() + ": " + error.message() : std::string();
}

std::optional<std::string> ReadArchiveFile(const std::filesystem::path& path, std::error_code& error) {
    return platform::readWholeFile(path, error);
}

ArchiveCheck LoadArchiveFile(const std::filesystem::path& path, const std::string& title,
                             const std::vector<int>& counts, ItemTable& table, ArchiveChecks checks) {
    std::error_code error;
    const auto bytes = ReadArchiveFile(path, error);
    if (!bytes) return {ArchiveProblem::Unreadable, 0, 0, error};
    return ExamineArchive(*bytes, title, counts, table, checks);
}

}  // namespace kvx::backup
