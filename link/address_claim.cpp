// The locks that mark a device as in use by one of the programs: by its address for as long as its telnet
// session lasts, and by its identity for as long as a session over either transport lasts (see
// Link::claimAddress, Link::claimIdentity). Both live in the folder every user shares (device_lock.h).
#include "link/link.h"
#include "link/telnet_socket.h"
#include "platform/device_lock.h"
#include "platform/lock_holder.h"

namespace kvx::link {

namespace {

// One lock per device, whichever way its address is written ("a.b.c.d" is "a.b.c.d:23").
std::string AddressLockName(std::string_view address) {
    std::string host;
    unsigned short port = 0;
    if (!TelnetSocket::ParseAddress(address, host, port)) return "KVX-907_LAN_" + std::string(address);
    return "KVX-907_LAN_" + host + "_" + std::to_string(port);
}

}  // namespace

namespace {

// Takes the device lock `name` into `held`; false with `inUse` naming the holder when another has it, or
// saying what is wrong when the lock cannot be had safely (no run goes ahead without it). A lock of that name
// the link holds already is kept, never let go and taken again.
bool Claim(const std::string& name, std::string_view shownName, HeldDeviceLock& held,
           platform::PortOpenFailure& inUse) {
    if (held.lock && held.name == name) return true;
    held.lock.reset();
    platform::DeviceLockAttempt attempt = platform::AcquireDeviceLock(name);
    if (attempt.lock) {
        held = {name, std::move(attempt.lock)};
        return true;
    }
    inUse = attempt.held ? platform::DiagnoseHeldLock(std::string(shownName), attempt.path)
                         : platform::DiagnoseLockRefusal(std::string(shownName), attempt.refusal);
    return false;
}

}  // namespace

bool Link::claimAddress(std::string_view address) {
    if (Claim(AddressLockName(address), address, addressLock_, addressInUse_)) return true;
    fault_ = {FaultKind::InUse, InUseCause(addressInUse_)};
    return false;
}

bool Link::claimIdentity(std::string_view mac) {
    if (mac.empty()) return true;
    if (Claim("KVX-907_MAC_" + std::string(mac), "KVX-907 " + std::string(mac), identityLock_,
              identityInUse_))
        return true;
    fault_ = {FaultKind::InUse, InUseCause(identityInUse_)};
    return false;
}

void Link::keepDeviceLocks(bool keep) {
    keepDeviceLocks_ = keep;
    if (!keep && !serial_.isOpen() && !telnet_.isOpen()) releaseDeviceLocks(true);
}

void Link::releaseDeviceLocks(bool address) {
    if (keepDeviceLocks_) return;
    if (address) addressLock_.lock.reset();
    identityLock_.lock.reset();
}

}  // namespace kvx::link
