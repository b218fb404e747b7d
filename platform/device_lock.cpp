#include "platform/device_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/lock_holder.h"

namespace kvx::platform {

namespace {

constexpr mode_t kSharedFolder = 01777;
constexpr mode_t kSharedFile = 0666;

// A folder every user can share safely: a directory (not a link) with the sticky bit, owned by root or us.
bool UsableFolder(const std::filesystem::path& folder) {
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    if ((info.st_mode & S_ISVTX) == 0) return false;
    return info.st_uid == 0 || info.st_uid == ::getuid();
}

// The folder, made world-writable and sticky when this call makes it.
bool SharedFolder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), 0700) == 0) ::chmod(folder.c_str(), kSharedFolder);
    return UsableFolder(folder);
}

}  // namespace

std::filesystem::path DeviceLockFolder() {
    for (const char* folder : {"/run/lock/kvx-907", "/tmp/kvx-907-locks"})
        if (SharedFolder(folder)) return folder;
    return {};
}

std::filesystem::path DeviceLockPath(std::string_view name) {
    const std::filesystem::path folder = DeviceLockFolder();
    if (folder.empty()) return {};
    std::string file(name);
    std::replace(file.begin(), file.end(), '/', '_');
    return folder / (file + ".lock");
}

std::optional<InstanceLock> AcquireDeviceLock(std::string_view name) {
    const std::filesystem::path path = DeviceLockPath(name);
    if (path.empty()) return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kSharedFile);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // Made by us: open for whoever locks it next, whatever the umask said.
    if (::fstat(fd, &info) == 0 && info.st_uid == ::getuid()) ::fchmod(fd, kSharedFile);
    std::optional<InstanceLock> lock = InstanceLock::adopt(fd);
    if (!lock) return std::nullopt;
    // For people who look; who holds the lock is read from the system.
    const std::string holder =
        ProcessName(::getpid()) + " " + std::to_string(::getpid()) + " " + CurrentUser() + "\n";
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t written = ::pwrite(fd, holder.data(), holder.size(), 0);
        static_cast<void>(written);  // a line that could not be written leaves the lock as it is
    }
    return lock;
}

}  // namespace kvx::platform
