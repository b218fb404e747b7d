// The TCP connection to the device's telnet service, with one reader thread.
//
// connect() starts a non-blocking connection to an IPv4 address (dotted text, optionally ":port", default 23;
// host names are not resolved) and a reader thread that reports the outcome of the connection once, then hands
// every burst of received bytes to the owner, and reports the peer closing the connection once. The socket
// carries raw bytes: telnet commands are the owner's business. close() resets the connection at once
// (linger 0), stops the thread and waits for it. closeGracefully() first half-closes (the peer reads every
// byte written, then its end of file) and goes on handing over what the peer still sends until the peer
// closes or a short limit passes, so that no reset throws away what the peer has not read yet.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace kvx::link {

class TelnetSocket {
public:
    using BytesHandler = std::function<void(const char* data, std::size_t size)>;
    using ConnectHandler = std::function<void(bool connected)>;
    using ClosedHandler = std::function<void()>;

    TelnetSocket(BytesHandler onBytes, ConnectHandler onConnect, ClosedHandler onClosed);
    ~TelnetSocket();
    TelnetSocket(const TelnetSocket&) = delete;
    TelnetSocket& operator=(const TelnetSocket&) = delete;

    // Splits "a.b.c.d[:port]"; false when the text is not a dotted IPv4 address with an optional valid port.
    static bool ParseAddress(std::string_view text, std::string& host, unsigned short& port);

    // 1 when the connection attempt has started, 0 when no socket could be made, kUnusableAddress when the
    // text is not an IPv4 address with an optional port (nothing is attempted then).
    static constexpr int kUnusableAddress = -1;
    int connect(std::string_view address);
    // Sends all bytes; the count sent, or -1 on a socket error.
    int send(std::string_view data);
    void close();
    void closeGracefully(std::chrono::milliseconds limit);
    bool isOpen() const { return fd_ >= 0; }
    // The system's error number of the last connection that failed (0 while none did); set before the
    // connection handler hears of the outcome.
    int connectError() const { return connectError_; }

private:
    void readerLoop();
    void closeSocket(bool reset);
    void notePeerEnded();

    BytesHandler onBytes_;
    ConnectHandler onConnect_;
    ClosedHandler onClosed_;
    int fd_ = -1;
    int stopEvent_ = -1;
    std::atomic<int> connectError_{0};
    std::mutex sendMutex_;
    std::thread reader_;
    std::mutex endedMutex_;
    std::condition_variable endedChanged_;
    bool peerEnded_ = false;  // the reader saw the end of the connection (guarded by endedMutex_)
};

}  // namespace kvx::link
