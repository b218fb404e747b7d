/*
 * Drives the simulator over a raw pty or a loopback TCP socket and keeps the bytes that arrive in
 * buffer_ until readUntil cuts them at a marker; any later bytes wait for the next call. send
 * writes, receive polls and appends one chunk, and exchange, waitForHangUp and takeAvailable are
 * built on those two. Once a read returns end of file or an error, hungUp_ stays set and receive
 * never reads again. The free helpers log in over telnet, switch the serial console into command
 * mode and pull the router name out of "show router".
 */
#include "tests/sim/peer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/deadline.h"

namespace kvx::sim::test {

using kvx::platform::Deadline;

Peer Peer::openSerial(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + path);
    // Raw mode turns off echo and line translation, so the bytes the tests compare are the
    // simulator's own.
    termios raw{};
    ::tcgetattr(fd, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(fd, TCSANOW, &raw);
    return Peer(fd);
}

Peer Peer::connectTelnet(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<std::uint16_t>(port));
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // When socket() fails, the short-circuit skips connect; when connect fails, the descriptor is
    // closed before throwing.
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error("cannot connect to port " + std::to_string(port));
    }
    return Peer(fd);
}

// The source is left holding -1 so its destructor does not close the descriptor this Peer now
// owns.
Peer::Peer(Peer&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), hungUp_(other.hungUp_), buffer_(std::move(other.buffer_)) {}

Peer::~Peer() { close(); }

void Peer::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void Peer::send(std::string_view bytes) {
    while (!bytes.empty()) {
        // Partial writes continue from where they stopped and a write cut by a signal is retried;
        // any other failure marks the test failed and drops the rest.
        const auto written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            ADD_FAILURE() << "write to the simulator failed: " << std::strerror(errno);
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

bool Peer::receive(std::chrono::milliseconds timeout) {
    if (hungUp_ || fd_ < 0) return false;
    pollfd entry{fd_, POLLIN, 0};
    if (::poll(&entry, 1, static_cast<int>(timeout.count())) <= 0) return false;
    char chunk[65536];
    const auto count = ::read(fd_, chunk, sizeof chunk);
    // An interrupted or not-ready read still counts as progress, so callers keep looping until
    // their deadline.
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    if (count <= 0) {
        hungUp_ = true;  // end of file, or EIO on a pty whose master is gone
        return false;
    }
    buffer_.append(chunk, static_cast<std::size_t>(count));
    return true;
}

std::string Peer::readUntil(std::string_view marker, std::chrono::milliseconds timeout) {
    const Deadline deadline(timeout);
    for (;;) {
        // Buffered bytes are searched before any read, so a marker that arrived with an earlier
        // reply is found without waiting; buffer "a\r\n#b" with marker "\r\n#" returns "a\r\n#"
        // and keeps "b".
        const auto at = buffer_.find(marker);
        if (at != std::string::npos) {
            std::string reply = buffer_.substr(0, at + marker.size());
            buffer_.erase(0, at + marker.size());
            return reply;
        }
        if (deadline.expired() || !receive(deadline.remaining())) {
            ADD_FAILURE() << ::testing::PrintToString(std::string(marker)) << " did not arrive"
                          << (hungUp_ ? " (connection closed)" : "") << "; got "
                          << ::testing::PrintToString(buffer_);
            return std::exchange(buffer_, {});
        }
    }
}

std::string Peer::exchange(std::string_view line, std::string_view marker,
                           std::chrono::milliseconds timeout) {
    send(line);
    return readUntil(marker, timeout);
}

bool Peer::waitForHangUp(std::chrono::milliseconds timeout, std::string* received) {
    const Deadline deadline(timeout);
    while (!hungUp_ && !deadline.expired()) receive(deadline.remaining());
    if (received) *received = std::exchange(buffer_, {});
    return hungUp_;
}

std::string Peer::takeAvailable() {
    // Reads until a zero-wait poll finds nothing or the peer hangs up.
    while (receive(0ms)) {
    }
    return std::exchange(buffer_, {});
}

Peer loginAsAdministrator(const kvx::testing::SimProcess& sim) {
    Peer peer = Peer::connectTelnet(sim.telnetPort());
    // The first password leads to the user prompt, and "administrator" asks for a password again;
    // the last reply must be exactly the prompt, with nothing before it.
    peer.readUntil("Password: ");
    peer.exchange(std::string(kPassword) + "\r", kUserPrompt);
    peer.exchange("administrator\r", "Password: ");
    EXPECT_EQ(peer.exchange(std::string(kPassword) + "\r", kAdminPrompt), kAdminPrompt);
    return peer;
}

Peer openCommandConsole(const kvx::testing::SimProcess& sim) {
    Peer peer = Peer::openSerial(sim.serialPath());
    EXPECT_EQ(peer.exchange("ATT1\r", kSerialPrompt), "ATT1\r\n\r\n# ");
    return peer;
}

std::string routerName(Peer& console, std::string_view prompt) {
    const std::string reply = console.exchange("show router\r", prompt);
    const auto at = reply.find("\r\nname: ");
    if (at == std::string::npos) return "<no name>";
    // 8 is the length of "\r\nname: ", so begin is the name's first byte; with no '\r' after it,
    // the rest of the reply is taken.
    const auto begin = at + 8;
    return reply.substr(begin, reply.find('\r', begin) - begin);
}

}  // namespace kvx::sim::test
