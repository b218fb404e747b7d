/*
 * Reserves a loopback TCP port by binding a socket to port 0 and reading back the port the system
 * picked. The socket stays open and never listens for the object's whole life, which is what keeps
 * the port held. The move constructor hands the descriptor over, so only one object ever closes
 * it.
 */
#include "tests/support/reserved_port.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

namespace kvx::testing {

// SOCK_CLOEXEC keeps the held socket out of any child process the test starts, so a child cannot
// go on holding the port after this object ends.
ReservedPort::ReservedPort(bool reuseAddress) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    if (fd_ < 0) throw std::runtime_error("cannot create a socket to reserve a port");
    const int on = 1;
    // The option is set before bind so that it applies to the binding; its result is not checked.
    if (reuseAddress) ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof where;
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&where), &length) != 0) {
        ::close(fd_);
        throw std::runtime_error("cannot reserve a loopback port");
    }
    // The system writes sin_port in network byte order, so it is converted before it is stored.
    port_ = ntohs(where.sin_port);
}

// Leaving other with fd -1 means its destructor closes nothing.
ReservedPort::ReservedPort(ReservedPort&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), port_(std::exchange(other.port_, 0)) {}

ReservedPort::~ReservedPort() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace kvx::testing
