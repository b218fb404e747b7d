// Who holds a lock: the process that has a whole-file lock (flock) on a file, as /proc/locks lists it, and
// that process's name. Used to say who keeps a port, a device address or a program's instance lock.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace kvx::platform {

// The process id of the holder of a flock on the file at path, or 0 when none is listed (or the file is
// gone).
long FlockHolder(const std::filesystem::path& path);

// The process's name as the system keeps it (/proc/<pid>/comm, at most 15 characters); empty when unknown.
std::string ProcessName(long pid);

// The name of the user the process runs as (the owner of /proc/<pid>); empty when unknown.
std::string ProcessUser(long pid);

// The user's name (its number when the system has no name for it).
std::string UserName(uid_t uid);

// The name of the user this process runs as.
std::string CurrentUser();

}  // namespace kvx::platform
