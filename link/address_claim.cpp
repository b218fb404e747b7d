// The lock that marks a device address as in use by one of the programs, for as long as its telnet session
// lasts (see Link::claimAddress).
#include "link/link.h"
#include "link/telnet_socket.h"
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

bool Link::claimAddress(std::string_view address) {
    const std::string name = AddressLockName(address);
    addressLock_.reset();  // a claim of this link's own is renewed, not taken twice
    addressLock_ = platform::InstanceLock::acquire(name);
    if (addressLock_) return true;
    const std::filesystem::path lockFile = platform::InstanceLock::lockFilePath(name);
    // A lock file that cannot be made at all (no runtime folder) tells nothing: the login goes ahead.
    if (platform::FlockHolder(lockFile) == 0) return true;
    addressInUse_ = platform::DiagnoseHeldLock(std::string(address), lockFile);
    return false;
}

}  // namespace kvx::link
