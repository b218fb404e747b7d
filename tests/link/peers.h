// Scripted peers for the link tests: the far end of a real pseudo-terminal and of a real loopback socket,
// driven by the test thread (read what the link wrote, answer in whatever chunks the test chooses).
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace kvx::testing {

class PeerEnd {
public:
    PeerEnd() = default;
    explicit PeerEnd(int fd) : fd_(fd) {}
    PeerEnd(PeerEnd&& other) noexcept : fd_(other.fd_), pending_(std::move(other.pending_)) { other.fd_ = -1; }
    PeerEnd& operator=(PeerEnd&& other) noexcept;
    ~PeerEnd();

    // Reads until the received bytes contain pattern; returns everything up to and including it (the rest is
    // kept for the next read). Throws std::runtime_error at the deadline or when the other side closed.
    std::string readUntil(std::string_view pattern, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Whatever arrives within the given time (a time-limited read, used to show that nothing was sent).
    std::string readFor(std::chrono::milliseconds window);
    void write(std::string_view bytes);
    void close();
    int fd() const { return fd_; }

private:
    int fd_ = -1;
    std::string pending_;
};

// A pseudo-terminal: the link opens slavePath(); the test talks through the master end.
class PtyPeer : public PeerEnd {
public:
    PtyPeer();
    ~PtyPeer();
    const std::string& slavePath() const { return slavePath_; }

private:
    std::string slavePath_;
    int slaveKeeper_ = -1;  // keeps the slave side alive between opens by the link
};

// A listening loopback socket; accept() returns the connection the link made.
class TcpListener {
public:
    TcpListener();
    ~TcpListener();
    int port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    PeerEnd accept(std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace kvx::testing
