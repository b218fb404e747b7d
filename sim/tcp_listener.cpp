/*
 * Creates the non-blocking IPv4 listening socket and accepts clients from it, turning failed
 * system calls into exceptions that carry errno.
 */
#include "sim/tcp_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>
#include <system_error>

namespace kvx::sim {
namespace {

constexpr int kBacklog = 16;

// Reads errno when called, so it must directly follow the failing call, with nothing in between
// that could change errno.
[[noreturn]] void fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

TcpListener listenTcp(const std::string& address, int port) {
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1) {
        throw std::invalid_argument("not an IPv4 address: " + address);
    }
    TcpListener listener;
    listener.address = address;
    listener.socket = UniqueFd(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!listener.socket) fail("socket");
    const int on = 1;
    ::setsockopt(listener.socket.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(listener.socket.get(), reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0) {
        fail("bind " + address + ":" + std::to_string(port));
    }
    if (::listen(listener.socket.get(), kBacklog) != 0) fail("listen");
    socklen_t length = sizeof where;
    if (::getsockname(listener.socket.get(), reinterpret_cast<sockaddr*>(&where), &length) != 0)
        fail("getsockname");
    // The port actually bound, e.g. the one chosen for a requested 0, converted to host byte
    // order.
    listener.port = ntohs(where.sin_port);
    return listener;
}

UniqueFd acceptClient(const TcpListener& listener) {
    // The listener is non-blocking, so when no client is waiting accept4 fails instead of blocking
    // and the descriptor stays empty.
    UniqueFd client(::accept4(listener.socket.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (client) {
        const int on = 1;
        ::setsockopt(client.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    return client;
}

}  // namespace kvx::sim
