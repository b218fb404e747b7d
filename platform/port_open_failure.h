// Why a serial port could not be opened, in words a user can act on.
//
// The programs keep their one message for a port that does not open ("ポートがオープンできません。"); the
// reason found here goes on a second line (or into the debug pane, or on kvxctl's stderr): which device, and
// - no such device: the adapter is unplugged or the name is wrong; a COM name with no device behind it says
//   so, as nothing was there to open;
// - permission denied: the group that owns the device node, and how to join it;
// - in use by another program: the holder's name and process id, when a lock tells them (the advisory lock
//   that these programs take, as /proc/locks lists it, or a UUCP lock file /run/lock/LCK..ttyUSB0 as other
//   terminal programs leave it);
// - not a serial port (the path is a file or a device without line settings); anything else with the
//   system's own error text.
#pragma once

#include <filesystem>
#include <string>

#include "platform/language.h"
#include "platform/lock_refusal.h"

namespace kvx::platform {

enum class PortProblem {
    None,
    NothingBehindName,  // a COM name without a device: nothing was opened
    NoDevice,           // ENOENT, ENODEV, ENXIO
    PermissionDenied,   // EACCES, EPERM
    InUse,              // EBUSY (exclusive mode) or the port's lock held elsewhere
    NotSerial,          // the line settings cannot be read or set (ENOTTY, EINVAL)
    Other,
    LockRefused,        // the device's lock cannot be had safely (lockRefusal says why)
};

struct PortOpenFailure {
    PortProblem problem = PortProblem::None;
    std::string portName;  // as asked for: "COM3" or a path
    std::string path;      // the device path that was opened (empty for NothingBehindName)
    int error = 0;         // the system's error number
    std::string group;     // PermissionDenied: the group owning the device node (empty when unknown)
    long holderPid = 0;    // InUse: the holder, when a lock tells (else 0)
    std::string holderName;
    std::string holderUser;  // the user it runs as, named when it is another user than the running one
    LockRefusal lockRefusal;  // LockRefused: what is wrong with the lock folder or lock file
};

// The failure for an open of `path` (asked for as `portName`) that failed with `error` (errno); `lockHeld`
// when the open itself succeeded but the port's lock was taken. Looks up the owning group and the holder.
PortOpenFailure DiagnosePortOpen(const std::string& portName, const std::string& path, int error, bool lockHeld);

// In use: what `name` (a device address) stands for is locked through lockFile by another process, named
// when the system lists the lock's holder.
PortOpenFailure DiagnoseHeldLock(const std::string& name, const std::filesystem::path& lockFile);

// The device (a device address or identity) cannot be locked: its lock folder or lock file is unsafe.
PortOpenFailure DiagnoseLockRefusal(const std::string& name, const LockRefusal& refusal);

// One line naming the device and the reason, as described above (for LockRefused what is wrong with the lock
// and the administrator's command, lock_refusal.h); empty for PortProblem::None.
std::string DescribePortFailure(const PortOpenFailure& failure, Language language);

}  // namespace kvx::platform
