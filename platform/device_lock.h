// Device locks: one program per device, whoever runs it and from wherever.
//
// A device lock is a file in one folder that every user and every session of the machine shares (a desktop
// session, a cron job or an Ansible run without XDG_RUNTIME_DIR, another user, root): /run/lock/kvx-907, and
// no other. The package makes it at every boot (systemd-tmpfiles: mode 1777, owned by root); without the
// package the first program to need it makes it, world-writable with the sticky bit as /tmp is, so that any
// user may make a lock file there and none may remove another's. There is no second folder to fall back on:
// two users locking in two folders would both reach the device.
//
// A lock is refused (lock_refusal.h), before anything is sent to the device, when the folder cannot be
// trusted to exclude every other program: it is missing and cannot be made, is not a real folder (a symbolic
// link), is not mode 1777, or belongs to another user than root or the running one (its owner could remove
// other users' locks); or when a lock file's name holds a symbolic link (never followed), something other
// than a plain file with that one name, or a file this user cannot open (another user's 0644 file).
//
// The lock itself is the instance lock's flock (instance_lock.h): it ends with the process in any way. Its
// holder removes the lock file as it lets go (while it still holds the lock), so the folder keeps only the
// files of running holders and of holders that were killed. A program that opened the file just before it
// was removed finds, once it has the lock, that the name no longer leads to the file it locked, and starts
// over with a new one: two holders never lock two files of one name. A lock file made here is readable and
// writable by everyone (whatever the umask), since whoever locks it next must open it. Its holder writes
// "PROGRAM PID USER" into it; who holds a lock is read from the system (lock_holder.h), the file's line
// being only for people who look.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/instance_lock.h"
#include "platform/lock_refusal.h"

namespace kvx::platform {

// The one folder every device lock lives in.
inline constexpr const char* kDeviceLockFolder = "/run/lock/kvx-907";

// A device lock taken, or why not.
struct DeviceLockAttempt {
    std::optional<InstanceLock> lock;  // had
    bool held = false;                 // another holder has it (path: the lock file, to name the holder)
    LockRefusal refusal;               // neither: what is wrong with the folder or the lock file
    std::filesystem::path path;        // the lock file
};

// The lock file of a device lock named `name` ('/' becomes '_').
std::filesystem::path DeviceLockPath(std::string_view name);

// Takes the lock named `name` without waiting.
DeviceLockAttempt AcquireDeviceLock(std::string_view name);

}  // namespace kvx::platform
