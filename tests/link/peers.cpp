/*
 * Implements the test's ends of the link's connections over plain file descriptors. PeerEnd owns
 * one descriptor and keeps received but unconsumed bytes in pending_, so readUntil and readFor
 * both start from what earlier reads left over. PtyPeer opens a pseudo-terminal master, sets its
 * slave to raw mode and holds a slave descriptor open; TcpListener binds a system-chosen loopback
 * port and hands each accepted connection out as a PeerEnd. Failures are reported by throwing
 * std::runtime_error.
 */
#include "peers.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace kvx::testing {

// Closes the current descriptor, then takes other's descriptor and buffer and sets other to -1 so
// its destructor closes nothing; the self check keeps a self-move from closing its own descriptor.
PeerEnd& PeerEnd::operator=(PeerEnd&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        pending_ = std::move(other.pending_);
        other.fd_ = -1;
    }
    return *this;
}

PeerEnd::~PeerEnd() { close(); }

void PeerEnd::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::string PeerEnd::readUntil(std::string_view pattern, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Leftover bytes are searched before any waiting, so a pattern that already arrived
        // returns without polling.
        const auto at = pending_.find(pattern);
        if (at != std::string::npos) {
            // For pending "Password: abc" and pattern "Password: ", this returns "Password: " and
            // keeps "abc" for the next read.
            std::string head = pending_.substr(0, at + pattern.size());
            pending_.erase(0, at + pattern.size());
            return head;
        }
        // The time left is recomputed on each pass, so wakeups and partial reads never push the
        // overall deadline back.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) throw std::runtime_error("peer: no \"" + std::string(pattern) + "\" in time; got \"" + pending_ + "\"");
        pollfd pfd{fd_, POLLIN, 0};
        // A poll timeout or error loops back to the deadline check, which throws once the time is
        // spent.
        if (::poll(&pfd, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[4096];
        const ssize_t n = ::read(fd_, chunk, sizeof chunk);
        // A zero-byte read, or any read error other than EAGAIN or EINTR, ends the wait with an
        // exception.
        if (n <= 0) {
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            throw std::runtime_error("peer: closed while waiting for \"" + std::string(pattern) + "\"");
        }
        pending_.append(chunk, static_cast<std::size_t>(n));
    }
}

std::string PeerEnd::readFor(std::chrono::milliseconds window) {
    const auto deadline = std::chrono::steady_clock::now() + window;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd pfd{fd_, POLLIN, 0};
        if (::poll(&pfd, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[4096];
        const ssize_t n = ::read(fd_, chunk, sizeof chunk);
        // Unlike readUntil, end of stream or a read error ends the window early instead of
        // throwing.
        if (n <= 0) break;
        pending_.append(chunk, static_cast<std::size_t>(n));
    }
    // Swapping returns everything received, including leftovers from earlier reads, and leaves
    // pending_ empty.
    std::string all;
    all.swap(pending_);
    return all;
}

void PeerEnd::write(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the bytes; the loop resumes at done until all of them are
        // written.
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        // When the descriptor would block, this waits up to one second for it to become writable
        // and then tries again.
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd pfd{fd_, POLLOUT, 0};
            ::poll(&pfd, 1, 1000);
            continue;
        }
        throw std::runtime_error("peer: write failed");
    }
}

PtyPeer::PtyPeer() : PeerEnd(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    if (fd() < 0 || ::grantpt(fd()) != 0 || ::unlockpt(fd()) != 0) throw std::runtime_error("pty: cannot create");
    char name[128];
    if (::ptsname_r(fd(), name, sizeof name) != 0) throw std::runtime_error("pty: no name");
    slavePath_ = name;
    // Raw mode is set through this descriptor so that bytes pass unchanged, with no echo, line
    // editing or CR translation.
    slaveKeeper_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios t{};
    ::tcgetattr(slaveKeeper_, &t);
    cfmakeraw(&t);
    ::tcsetattr(slaveKeeper_, TCSANOW, &t);
}

PtyPeer::~PtyPeer() {
    if (slaveKeeper_ >= 0) ::close(slaveKeeper_);
}

TcpListener::TcpListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof sa;
    // sin_port is still zero, so bind lets the system choose a free port, which getsockname then
    // reads back into sa.
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&sa), len) != 0 || ::listen(fd_, 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &len) != 0)
        throw std::runtime_error("listener: cannot listen");
    port_ = ntohs(sa.sin_port);
}

TcpListener::~TcpListener() {
    if (fd_ >= 0) ::close(fd_);
}

PeerEnd TcpListener::accept(std::chrono::milliseconds timeout) {
    pollfd pfd{fd_, POLLIN, 0};
    // Polling first bounds the wait by timeout, so that accept4 runs only once a connection is
    // pending.
    if (::poll(&pfd, 1, static_cast<int>(timeout.count())) <= 0) throw std::runtime_error("listener: no connection");
    return PeerEnd(::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC));
}

}  // namespace kvx::testing
