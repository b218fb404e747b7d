// Device locks: one program per device, whoever runs it and from wherever.
//
// A device lock is a file in one folder that every user and every session of the machine shares (a desktop
// session, a cron job or an Ansible run without XDG_RUNTIME_DIR, another user): /run/lock/kvx-907 where it
// exists or can be made (the system's lock folder), else /tmp/kvx-907-locks. A folder this code makes is
// world-writable with the sticky bit, as /tmp is, so that any user may make a lock file there and none may
// remove another's; a folder found in place is used only when it is a real directory (no symbolic link) with
// the sticky bit, owned by root or the running user. A lock file is made readable and writable by everyone
// (whatever the umask), since whoever locks it next must open it; symbolic links are never followed.
//
// The lock itself is the instance lock's flock (instance_lock.h): it ends with the process in any way. Its
// holder writes "PROGRAM PID USER" into the file; who holds a lock is read from the system (lock_holder.h),
// the file's line being only for people who look.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/instance_lock.h"

namespace kvx::platform {

// The shared folder, made when needed; empty when no usable one can be had.
std::filesystem::path DeviceLockFolder();

// The lock file of a device lock named `name` ('/' becomes '_'); empty when there is no folder.
std::filesystem::path DeviceLockPath(std::string_view name);

// Takes the lock: nullopt when another holder has it, or when no lock file can be opened (DeviceLockPath
// then tells which: FlockHolder of a held one names its holder).
std::optional<InstanceLock> AcquireDeviceLock(std::string_view name);

}  // namespace kvx::platform
