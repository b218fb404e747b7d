#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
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
    const int fd = ::open(lockFilePath(mutexName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return std::nullopt;
    return adopt(fd);
}

std::optional<InstanceLock> InstanceLock::adopt(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    return InstanceLock(fd);
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

InstanceLock::~InstanceLock() { release(); }

// Closing the only descriptor of the open file drops the lock.
void InstanceLock::release() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

}  // namespace kvx::platform
