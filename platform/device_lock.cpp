#include "platform/device_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/lock_holder.h"

namespace kvx::platform {

namespace {

constexpr mode_t kSharedFolder = 01777;
constexpr mode_t kSharedFile = 0666;
// A lock file removed by its holder between another program's open and its lock is opened again; a name
// that keeps changing under the program this often is someone at work on the folder.
constexpr int kAttempts = 16;

LockRefusal Refusal(LockProblem problem, const std::filesystem::path& path, const struct stat* info = nullptr,
                    int error = 0) {
    LockRefusal refusal;
    refusal.problem = problem;
    refusal.path = path;
    refusal.folder = kDeviceLockFolder;
    if (info != nullptr) {
        refusal.mode = info->st_mode & 07777;
        refusal.owner = info->st_uid;
    }
    refusal.error = error;
    return refusal;
}

// What is wrong with the folder described by `info`, or LockProblem::None.
LockProblem FolderProblem(const struct stat& info) {
    if (!S_ISDIR(info.st_mode)) return LockProblem::FolderNotFolder;
    if (info.st_uid != 0 && info.st_uid != ::geteuid()) return LockProblem::FolderOwner;
    if ((info.st_mode & kSharedFolder) != kSharedFolder) return LockProblem::FolderNotShared;
    return LockProblem::None;
}

// The folder, opened (made when it is missing) and checked; -1 with `refusal` set when it cannot be trusted.
int OpenFolder(LockRefusal& refusal) {
    const std::filesystem::path folder = kDeviceLockFolder;
    const bool made = ::mkdir(folder.c_str(), 0700) == 0;
    if (!made && errno != EEXIST) {
        refusal = Refusal(LockProblem::FolderMissing, folder, nullptr, errno);
        return -1;
    }
    struct stat info {};
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (::lstat(folder.c_str(), &info) != 0) refusal = Refusal(LockProblem::FolderMissing, folder, nullptr, error);
        else if (const LockProblem problem = FolderProblem(info); problem != LockProblem::None)
            refusal = Refusal(problem, folder, &info, error);
        else refusal = Refusal(LockProblem::FolderMissing, folder, &info, error);
        return -1;
    }
    // Made here: shared with every user from now on, whatever the umask said.
    if (::fstat(fd, &info) == 0 && made && info.st_uid == ::geteuid() && ::fchmod(fd, kSharedFolder) == 0)
        info.st_mode = (info.st_mode & ~07777) | kSharedFolder;
    if (const LockProblem problem = FolderProblem(info); problem != LockProblem::None) {
        refusal = Refusal(problem, folder, &info);
        ::close(fd);
        return -1;
    }
    return fd;
}

// Opens the lock file `file` in the folder: the one in place (a user may open another's file without
// creating it), else a new one of its own. Links are never followed. -1 with errno set; `made` when new.
int OpenLockFile(int folder, const std::string& file, bool& made) {
    made = false;
    for (;;) {
        const int fd = ::openat(folder, file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
        if (fd >= 0 || errno != ENOENT) return fd;
        const int created = ::openat(folder, file.c_str(),
                                     O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, kSharedFile);
        if (created >= 0) {
            made = true;
            return created;
        }
        if (errno != EEXIST) return -1;
    }
}

// Who holds the lock, for people who look.
void WriteHolderLine(int fd) {
    const std::string holder =
        ProcessName(::getpid()) + " " + std::to_string(::getpid()) + " " + CurrentUser() + "\n";
    if (::ftruncate(fd, 0) == 0) {
        const ssize_t written = ::pwrite(fd, holder.data(), holder.size(), 0);
        static_cast<void>(written);  // a line that could not be written leaves the lock as it is
    }
}

// One attempt on the lock file; false when the name no longer leads to the file locked (its holder removed it
// as it let go): the caller tries again.
bool TryLockFile(int folder, const std::string& file, DeviceLockAttempt& attempt) {
    bool made = false;
    const int fd = OpenLockFile(folder, file, made);
    if (fd < 0) {
        const int error = errno;
        struct stat info {};
        const bool known = ::fstatat(folder, file.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
        if (error == ELOOP || (known && S_ISLNK(info.st_mode)))
            attempt.refusal = Refusal(LockProblem::LockLink, attempt.path, known ? &info : nullptr, error);
        else attempt.refusal = Refusal(LockProblem::LockUnopenable, attempt.path, known ? &info : nullptr, error);
        return true;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
        // Only a file of this one name is written: a hard link could lead the holder's line into any file.
        attempt.refusal = Refusal(LockProblem::LockNotFile, attempt.path, &info);
        ::close(fd);
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) attempt.held = true;
        else attempt.refusal = Refusal(LockProblem::LockUnopenable, attempt.path, &info, error);
        return true;
    }
    struct stat named {};
    if (::fstatat(folder, file.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || named.st_dev != info.st_dev ||
        named.st_ino != info.st_ino) {
        ::close(fd);
        return false;
    }
    // Ours: open to whoever locks it next, whatever the umask said.
    if (info.st_uid == ::geteuid() && (made || (info.st_mode & 07777) != kSharedFile)) ::fchmod(fd, kSharedFile);
    WriteHolderLine(fd);
    attempt.lock = InstanceLock::adopt(fd, attempt.path);
    return true;
}

}  // namespace

std::filesystem::path DeviceLockPath(std::string_view name) {
    std::string file(name);
    std::replace(file.begin(), file.end(), '/', '_');
    return std::filesystem::path(kDeviceLockFolder) / (file + ".lock");
}

DeviceLockAttempt AcquireDeviceLock(std::string_view name) {
    DeviceLockAttempt attempt;
    attempt.path = DeviceLockPath(name);
    const int folder = OpenFolder(attempt.refusal);
    if (folder < 0) return attempt;
    const std::string file = attempt.path.filename().string();
    bool settled = false;
    for (int i = 0; i < kAttempts && !settled; ++i) settled = TryLockFile(folder, file, attempt);
    if (!settled) {
        struct stat info {};
        const bool known = ::fstatat(folder, file.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
        attempt.refusal = Refusal(LockProblem::LockUnopenable, attempt.path, known ? &info : nullptr, EAGAIN);
    }
    ::close(folder);
    return attempt;
}

}  // namespace kvx::platform
