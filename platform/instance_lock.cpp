#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace kvx::platform {

std::filesystem::path InstanceLock::lockFilePath(std::string_view mutexName) {
    std::string name(mutexName);
    std::replace(name.begin(), name.end(), '/', '_');
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (runtimeDir != nullptr && *runtimeDir != '\0')
        return std::filesystem::path(runtimeDir) / (name + ".lock");
    return std::filesystem::path("/tmp") / (name + "." + std::to_string(::getuid()) + ".lock");
}

std::optional<InstanceLock> InstanceLock::acquire(std::string_view mutexName) {
    const int fd = ::open(lockFilePath(mutexName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return std::nullopt;
    // In /tmp another user could have made the name first: only a regular file of the user's own is locked.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd);
        return std::nullopt;
    }
    return adopt(fd);
}

std::optional<InstanceLock> InstanceLock::adopt(int fd, std::filesystem::path removeOnRelease) {
    std::optional<InstanceLock> lock = adopt(fd);
    if (lock) lock->removeOnRelease_ = std::move(removeOnRelease);
    return lock;
}

std::optional<InstanceLock> InstanceLock::adopt(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    return InstanceLock(fd);
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), removeOnRelease_(std::move(other.removeOnRelease_)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        removeOnRelease_ = std::move(other.removeOnRelease_);
    }
    return *this;
}

InstanceLock::~InstanceLock() { release(); }

// Closing the only descriptor of the open file drops the lock. A file to remove goes first, while the lock is
// still held, and only when its name still leads to the file locked.
void InstanceLock::release() {
    if (fd_ < 0) return;
    if (!removeOnRelease_.empty()) {
        struct stat locked {};
        struct stat named {};
        if (::fstat(fd_, &locked) == 0 && ::lstat(removeOnRelease_.c_str(), &named) == 0 &&
            locked.st_dev == named.st_dev && locked.st_ino == named.st_ino)
            ::unlink(removeOnRelease_.c_str());
        removeOnRelease_.clear();
    }
    ::close(std::exchange(fd_, -1));
}

}  // namespace kvx::platform
