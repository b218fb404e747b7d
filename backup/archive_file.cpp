// Reading and writing archive files on disk.
#include <sys/stat.h>

#include "backup/archive_format.h"
#include "platform/whole_file.h"

namespace kvx::backup {

namespace {

// Files created while it lives are readable and writable by the owner only. The file mask is process-wide;
// the programs create no other files while an archive is written (the window's only file work is this).
class OwnerOnlyFiles {
  public:
    OwnerOnlyFiles() : previous_(::umask(077)) {}
    ~OwnerOnlyFiles() { ::umask(previous_); }
    OwnerOnlyFiles(const OwnerOnlyFiles&) = delete;
    OwnerOnlyFiles& operator=(const OwnerOnlyFiles&) = delete;

  private:
    mode_t previous_;
};

}  // namespace

bool WriteArchiveFile(const std::filesystem::path& path, const std::string& bytes) {
    // A new archive is created owner-only from its first byte on (archives hold passwords); an archive that
    // is replaced keeps the permissions its owner gave it.
    const OwnerOnlyFiles ownerOnly;
    return platform::writeFileAtomically(path, bytes);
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
