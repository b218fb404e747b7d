#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace kvx::platform {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

class FileErrorCategory : public std::error_category {
  public:
    const char* name() const noexcept override { return "file"; }
    std::string message(int value) const override {
        switch (static_cast<FileError>(value)) {
            case FileError::NotRegular: return "not a regular file (a device, FIFO or socket)";
            case FileError::TooLarge: return "larger than " + std::to_string(kMaxWholeFileBytes >> 20) + " MB";
            case FileError::WriteProtected: return "write-protected";
        }
        return "unknown";
    }
};

// The refusal for what a status says the file is, before it is opened.
std::error_code refusalFor(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return std::make_error_code(std::errc::is_a_directory);
    if (!S_ISREG(info.st_mode)) return FileError::NotRegular;
    if (static_cast<std::size_t>(info.st_size) > kMaxWholeFileBytes) return FileError::TooLarge;
    return {};
}

// Everything fd holds up to its end (`expected` bytes, as far as its size says), or nullopt with `error` set:
// beyond kMaxWholeFileBytes the read stops with FileError::TooLarge, so that an endless source is refused.
std::optional<std::string> readToEnd(int fd, std::size_t expected, std::error_code& error) {
    std::string bytes(expected + 1, '\0');  // a spare byte: reading up to the end needs no growth
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            // The file grew while it was read (or a stream goes on): the cap holds all the same.
            if (bytes.size() > kMaxWholeFileBytes) {
                error = FileError::TooLarge;
                return std::nullopt;
            }
            bytes.resize(std::min(bytes.size() * 2, kMaxWholeFileBytes + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = lastError();
            return std::nullopt;
        }
        used += static_cast<std::size_t>(got);
    }
    bytes.resize(used);
    return bytes;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The file a write really replaces: the target of a symbolic link, else the path itself.
std::filesystem::path replacedFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_symlink(path, error)) return path;
    std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    return error ? path : target;
}

// Creates a fresh temporary file beside `target`; returns its descriptor (or -1) and its name.
int createTemporary(const std::filesystem::path& target, std::filesystem::path& name, mode_t mode) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target;
        name += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Makes the rename itself durable; a failure here does not undo the write, so it is not reported.
void syncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::error_code& error) {
    error.clear();
    // Non-blocking, so that a FIFO that slipped in after no check could ever block the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = lastError();
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = lastError();
    } else {
        error = refusalFor(info);
    }
    if (error) {
        ::close(fd);
        return std::nullopt;
    }
    std::optional<std::string> bytes =
        readToEnd(fd, info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0, error);
    ::close(fd);
    return bytes;
}

std::optional<std::string> readStandardInput(std::error_code& error) {
    error.clear();
    return readToEnd(STDIN_FILENO, 0, error);
}

const std::error_category& fileErrorCategory() {
    static const FileErrorCategory category;
    return category;
}

std::error_code make_error_code(FileError error) { return {static_cast<int>(error), fileErrorCategory()}; }

namespace {

// A file that exists and may not be changed: no write permission bit at all (the owner marked it read-only,
// which holds even for a user whom permissions do not stop), or no write access for this user.
bool writeProtected(const std::filesystem::path& file, const struct stat& info) {
    return (info.st_mode & 0222) == 0 || ::access(file.c_str(), W_OK) != 0;
}

}  // namespace

std::error_code checkReplaceable(const std::filesystem::path& path) {
    const std::filesystem::path target = replacedFile(path);
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) return std::make_error_code(std::errc::is_a_directory);
        if (!S_ISREG(existing.st_mode)) return FileError::NotRegular;
        if (writeProtected(target, existing)) return FileError::WriteProtected;
    } else if (errno != ENOENT) {
        return lastError();
    }
    std::filesystem::path probe;
    const int fd = createTemporary(target, probe, 0600);
    if (fd < 0) return lastError();
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

void removeStaleTemporaries(const std::filesystem::path& dir) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir.empty() ? "." : dir, error)) {
        const std::string name = entry.path().filename().string();
        const std::size_t mark = name.rfind(".tmp-");
        if (mark == std::string::npos || mark == 0) continue;
        const std::string tail = name.substr(mark + 5);
        const std::size_t dash = tail.find('-');
        if (dash == std::string::npos || dash == 0 || dash + 1 == tail.size() ||
            tail.find_first_not_of("0123456789-") != std::string::npos || tail.find('-', dash + 1) != std::string::npos)
            continue;
        const long pid = std::strtol(tail.substr(0, dash).c_str(), nullptr, 10);
        if (pid <= 0 || pid == ::getpid()) continue;
        // Only a process that is gone leaves its temporary file for good.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        if (entry.is_regular_file(ignored) && !entry.is_symlink(ignored)) std::filesystem::remove(entry.path(), ignored);
    }
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t newFileMode,
                         ExistingMode existingMode) {
    const std::filesystem::path target = replacedFile(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    // A file its owner protected against writing is not replaced behind their back.
    if (exists && S_ISREG(existing.st_mode) && writeProtected(target, existing)) return false;
    const bool keepMode = exists && existingMode == ExistingMode::Keep;

    std::filesystem::path temporary;
    // The temporary file never has more permissions than the file it becomes.
    const int fd = createTemporary(target, temporary, keepMode ? (existing.st_mode & 0600) : newFileMode);
    if (fd < 0) return false;
    // A file replaced ends with the old file's mode, or with ExistingMode::Replace exactly newFileMode (a new
    // one was made with it, less the file mask).
    const mode_t mode = keepMode ? existing.st_mode & 07777 : newFileMode;
    bool ok = writeAll(fd, bytes) && (!exists || ::fchmod(fd, mode) == 0) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectory(target.parent_path());
    return true;
}

}  // namespace kvx::platform
