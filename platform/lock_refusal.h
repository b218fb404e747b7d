// Why a device lock was refused although nobody holds it: the shared lock folder or a lock file in it is not
// in the state that lets every program of every user exclude the others, so a program that took a lock
// there could still meet another one at the device. The program says which and stops before it sends the
// device anything, with the command an administrator runs to set it right (a lock that is never had is
// safer than one that splits).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "platform/language.h"

namespace kvx::platform {

enum class LockProblem {
    None,
    FolderMissing,    // the folder does not exist and cannot be made here (its parent is missing or not ours)
    FolderNotFolder,  // a symbolic link or another file stands at the folder's name
    FolderNotShared,  // the folder is not writable by every user with the sticky bit (mode 1777)
    FolderOwner,      // the folder belongs to another user than root or the running one: they could remove
                      // or replace other users' locks
    LockLink,         // a symbolic link stands at a lock file's name
    LockNotFile,      // a lock file's name holds a folder, a device, a pipe, or a file with other names too
    LockUnopenable,   // a lock file that this user cannot open to lock (another user's file of mode 0644)
};

struct LockRefusal {
    LockProblem problem = LockProblem::None;
    std::filesystem::path path;  // the folder or the lock file
    std::filesystem::path folder;  // the lock folder (what the administrator's command makes)
    mode_t mode = 0;  // its permission bits, when known
    uid_t owner = 0;  // its owner, when known
    int error = 0;    // the system's error number, when one tells the cause
};

// One line: what is wrong, and the command that sets it right ("... an administrator sets it right with:
// sudo install -d -m 1777 -o root -g root /run/lock/kvx-907"); empty for LockProblem::None.
std::string DescribeLockRefusal(const LockRefusal& refusal, Language language);

}  // namespace kvx::platform
