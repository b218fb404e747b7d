/*
 * Runs one TCP connection with a reader thread that polls the socket and an eventfd. connect()
 * parses the address, opens a non-blocking socket and starts the thread. The thread waits for the
 * socket to become writable to learn the outcome of the connection, then hands received bytes to
 * the owner until the peer ends. The eventfd is the only way to stop the thread: closeSocket()
 * signals it and joins before closing the descriptors, so the reader never polls a closed
 * descriptor. send() and closing share sendMutex_ around fd_, and peerEnded_ with its condition
 * variable lets closeGracefully() wait for the peer's end of file after a half-close.
 */
#include "link/telnet_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <charconv>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kvx::link {

TelnetSocket::TelnetSocket(BytesHandler onBytes, ConnectHandler onConnect, ClosedHandler onClosed)
    : onBytes_(std::move(onBytes)), onConnect_(std::move(onConnect)), onClosed_(std::move(onClosed)) {}

TelnetSocket::~TelnetSocket() { close(); }

bool TelnetSocket::ParseAddress(std::string_view text, std::string& host, unsigned short& port) {
    // Default telnet port; it stays 23 when the text has no colon.
    port = 23;
    const auto colon = text.find(':');
    if (colon != std::string_view::npos) {
        const std::string_view portText = text.substr(colon + 1);
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
        if (ec != std::errc() || end != portText.data() + portText.size() || value == 0 || value > 65535)
            return false;
        port = static_cast<unsigned short>(value);
        text = text.substr(0, colon);
    }
    host.assign(text);
    in_addr parsed{};
    // Only the dotted IPv4 form is accepted; a host name fails here and is never resolved.
    return ::inet_pton(AF_INET, host.c_str(), &parsed) == 1;
}

int TelnetSocket::connect(std::string_view address) {
    // Any earlier thread and socket are stopped first, so one object never runs two readers.
    close();
    std::string host;
    unsigned short port = 0;
    connectError_ = 0;
    {
        std::lock_guard lock(endedMutex_);
        // peerEnded_ is reset so that a later closeGracefully() waits for this connection's end,
        // not an earlier one.
        peerEnded_ = false;
    }
    if (!ParseAddress(address, host, port)) return kUnusableAddress;

    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    stopEvent_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // The reader needs both descriptors. If either one failed, close() releases the other.
    if (fd_ < 0 || stopEvent_ < 0) {
        close();
        return 0;
    }
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    ::inet_pton(AF_INET, host.c_str(), &sa.sin_addr);
    // The outcome (normally "in progress") is read by the reader thread once the socket becomes writable.
    ::connect(fd_, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
    try {
        // Failing to create the thread throws; the socket is then closed and 0 is returned, as for
        // a failed socket.
        reader_ = std::thread([this] { readerLoop(); });
    } catch (const std::system_error&) {
        close();
        return 0;
    }
    return 1;
}

void TelnetSocket::readerLoop() {
    bool connected = false;
    char chunk[4096];
    for (;;) {
        // Until the connection is known, the socket is polled for POLLOUT, which signals that the
        // connect has completed; after that it is polled for POLLIN.
        pollfd fds[2] = {{stopEvent_, POLLIN, 0}, {fd_, static_cast<short>(connected ? POLLIN : POLLOUT), 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Any event on the stop eventfd ends the thread at once, without calling a handler.
        if (fds[0].revents) return;
        if (!connected) {
            int error = 0;
            socklen_t len = sizeof error;
            ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &len);
            connected = error == 0;
            connectError_ = error;
            onConnect_(connected);
            if (!connected) {
                // A failed connect ends the reader like a peer close does, so a waiting
                // closeGracefully() returns.
                notePeerEnded();
                break;
            }
            continue;
        }
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n > 0) {
            onBytes_(chunk, static_cast<std::size_t>(n));
            continue;
        }
        // n == 0 is the peer's end of file; any other error is treated the same way and reported
        // once through onClosed_.
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        onClosed_();
        notePeerEnded();
        break;
    }
    // Ended by the peer: wait for close() so that the owner decides when the socket goes away.
    pollfd stop{stopEvent_, POLLIN, 0};
    while (::poll(&stop, 1, -1) < 0 && errno == EINTR) {
    }
}

int TelnetSocket::send(std::string_view data) {
    std::lock_guard lock(sendMutex_);
    // Sending before connect() or after close gives -1.
    if (fd_ < 0) return -1;
    std::size_t done = 0;
    while (done < data.size()) {
        // MSG_NOSIGNAL makes writing to a closed peer fail with EPIPE instead of raising SIGPIPE.
        const ssize_t n = ::send(fd_, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // The socket is non-blocking, so a full send buffer waits up to 5 seconds for room at each
        // stall, and gives -1 if no room appears.
        if (n < 0 && errno == EAGAIN) {
            pollfd pfd{fd_, POLLOUT, 0};
            if (::poll(&pfd, 1, 5000) > 0) continue;
        }
        // A return of 0 or any other error gives -1, even when some bytes already went out.
        return -1;
    }
    return static_cast<int>(done);
}

void TelnetSocket::notePeerEnded() {
    {
        std::lock_guard lock(endedMutex_);
        peerEnded_ = true;
    }
    endedChanged_.notify_all();
}

void TelnetSocket::close() { closeSocket(true); }

void TelnetSocket::closeGracefully(std::chrono::milliseconds limit) {
    // Without a running reader nothing could report the peer's end, so the socket is reset at
    // once.
    if (!reader_.joinable()) {
        closeSocket(true);
        return;
    }
    {
        std::lock_guard lock(sendMutex_);
        // SHUT_WR sends the FIN after the queued data, while the reader keeps delivering incoming
        // bytes.
        if (fd_ >= 0) ::shutdown(fd_, SHUT_WR);
    }
    bool ended = false;
    {
        std::unique_lock lock(endedMutex_);
        // True when the reader set peerEnded_; false once the limit passes without it.
        ended = endedChanged_.wait_for(lock, limit, [this] { return peerEnded_; });
    }
    // Everything the peer sent was read: an ordinary close. Past the limit, the reset ends it at once.
    closeSocket(!ended);
}

void TelnetSocket::closeSocket(bool reset) {
    if (reader_.joinable()) {
        const std::uint64_t one = 1;
        // Writing 1 to the eventfd wakes the reader's poll, both in the main loop and in its final
        // wait; join() then waits for the thread to return before the descriptors close.
        [[maybe_unused]] const ssize_t n = ::write(stopEvent_, &one, sizeof one);
        reader_.join();
    }
    std::lock_guard lock(sendMutex_);
    if (fd_ >= 0) {
        if (reset) {
            // Linger on with a timeout of 0 makes close() send a reset and drop unsent data
            // instead of shutting down in order.
            const linger noLinger{1, 0};
            ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &noLinger, sizeof noLinger);
        }
        ::close(fd_);
        fd_ = -1;
    }
    if (stopEvent_ >= 0) {
        ::close(stopEvent_);
        stopEvent_ = -1;
    }
}

}  // namespace kvx::link
