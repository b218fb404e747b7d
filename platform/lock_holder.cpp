/*
 * Answers who holds a lock from the system's own records. FlockHolder matches a file's device and
 * inode against /proc/locks, and ProcessName and ProcessUser read a process's name and owner under
 * /proc. Each lookup stands alone and gives 0 or an empty string when its record is missing, so
 * callers can chain them on a pid that may be 0.
 */
#include "platform/lock_holder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <sstream>

namespace kvx::platform {

// A line of /proc/locks: "1: FLOCK ADVISORY WRITE <pid> <major>:<minor>:<inode> 0 EOF", the numbers of the
// file system's device in hexadecimal.
long FlockHolder(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    std::ostringstream wanted;
    wanted << std::hex << std::nouppercase;
    // The width covers only the next number, so it is set again before the minor one, while the
    // fill stays '0'. Major 8, minor 1 and inode 1234 give "08:01:1234".
    wanted.width(2);
    wanted.fill('0');
    wanted << major(st.st_dev) << ':';
    wanted.width(2);
    wanted << minor(st.st_dev) << ':' << std::dec << st.st_ino;
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string id, kind, mode, access, where;
        long pid = 0;
        if (line.find("->") != std::string::npos) continue;  // a waiter, not the holder
        if (!(fields >> id >> kind >> mode >> access >> pid >> where)) continue;
        if (where == wanted.str() && pid > 0) return pid;
    }
    return 0;
}

std::string ProcessName(long pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

std::string UserName(uid_t uid) {
    std::array<char, 1024> buffer{};
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
        return found->pw_name;
    return std::to_string(uid);
}

std::string ProcessUser(long pid) {
    struct stat st {};
    // A pid of 0 or less, as callers pass when no holder was found, gives an empty name without
    // any lookup.
    if (pid <= 0 || ::stat(("/proc/" + std::to_string(pid)).c_str(), &st) != 0) return {};
    return UserName(st.st_uid);
}

std::string CurrentUser() { return UserName(::getuid()); }

}  // namespace kvx::platform
