// InstanceLock: the single-instance guard, standing in for a Windows named mutex.
//
// acquire() opens (creating if needed, never through a symbolic link, and only a regular file of the user's
// own) a lock file named after the mutex and takes an exclusive advisory lock on it without waiting (flock
// LOCK_EX | LOCK_NB). Only one holder at a time gets it: a second process, or a second acquire in the same
// process, gets nullopt. The lock goes away when the InstanceLock is destroyed or when the process ends in any
// way (the kernel drops it with the last descriptor), so a crashed instance never blocks the next start. The
// descriptor is close-on-exec: programs started from here (a help browser) do not inherit the lock. The lock
// file itself stays in place; removing it could let two processes lock two different files (the device
// locks, which remove theirs, check for that: adopt with a file to remove).
//
// Where the file lives (lockFilePath): "$XDG_RUNTIME_DIR/<name>.lock" (a per-user directory), or, without
// that variable, "/tmp/<name>.<uid>.lock" so that the users of one machine do not block each other. '/' in
// the name becomes '_'. acquire() also returns nullopt when the lock file cannot be opened at all; a program
// then behaves as if another instance were running, as it cannot tell the two apart.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace kvx::platform {

class InstanceLock {
  public:
    // The lock, or nullopt when another holder has it (or the lock file cannot be opened).
    static std::optional<InstanceLock> acquire(std::string_view mutexName);

    static std::filesystem::path lockFilePath(std::string_view mutexName);
    // Takes the lock on an open lock file (the descriptor is the lock's from then on, and closed when it is
    // not had); nullopt when another holder has it.
    static std::optional<InstanceLock> adopt(int fd);
    // As adopt, and the lock file at `removeOnRelease` is removed when the lock is let go (before it is, and
    // only when that name still leads to the locked file): for a folder that should not keep every lock file
    // ever made. Whoever takes such a lock checks after locking that the name still leads to its file.
    static std::optional<InstanceLock> adopt(int fd, std::filesystem::path removeOnRelease);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

  private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    void release();

    int fd_ = -1;
    std::filesystem::path removeOnRelease_;
};

}  // namespace kvx::platform
