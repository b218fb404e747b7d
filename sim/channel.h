// The sending side of one connection (the pty master or a telnet socket): a queue of bytes written without
// blocking the event loop, optionally one byte at a time with a delay before each (--byte-delay-us), on a
// fixed schedule from the piece's start so that late wake-ups do not slow the line down.
//
// Bytes are queued in pieces, each with its own pace: the channel's byte delay, or one of its own (--slow),
// and optionally a time before which none of it goes out (--late). Pieces go out strictly in order, so a
// piece held back also holds back everything queued after it, as a device busy with one command does.
//
// The event loop asks wantsWrite() (poll for POLLOUT) and wakeAt() (the next delayed byte or held piece is
// due) and calls onWritable() or onTimer() accordingly. A channel closes on closeNow(), on a write error, or
// once its queue has drained after closeWhenDrained(); isOpen() then turns false and the owner drops the
// connection.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "sim/unique_fd.h"

namespace kvx::sim {

// How one piece goes out: a byte delay of its own (0: the channel's), and nothing of it before notBefore.
struct Pace {
    std::chrono::microseconds byteDelay{0};
    std::optional<std::chrono::steady_clock::time_point> notBefore;
};

class Channel {
  public:
    using Clock = std::chrono::steady_clock;

    Channel(UniqueFd fd, std::chrono::microseconds byteDelay);

    int fd() const { return fd_.get(); }
    bool isOpen() const { return static_cast<bool>(fd_); }

    void send(std::string_view bytes, Pace pace = {});
    void closeWhenDrained();
    void closeNow();

    bool wantsWrite() const;
    // False while more than kMaxQueuedBytes wait to be sent: the owner stops reading from the peer until they
    // drain, so a peer that sends commands and never reads their answers cannot make the queue grow forever.
    static constexpr std::size_t kMaxQueuedBytes = 1024 * 1024;
    bool acceptsInput() const { return pending_ <= kMaxQueuedBytes; }
    std::optional<Clock::time_point> wakeAt() const;
    void onWritable();
    void onTimer();

  private:
    struct Piece {
        std::string bytes;
        std::size_t sent = 0;
        std::chrono::microseconds byteDelay;
        std::optional<Clock::time_point> notBefore;
    };

    bool hasPending() const { return !queue_.empty(); }
    // The front piece goes out at its own pace (held back, or byte by byte) rather than as fast as the fd
    // takes it.
    bool paced() const;
    void pump();
    bool writeSome(Piece& piece);

    UniqueFd fd_;
    std::chrono::microseconds byteDelay_;
    std::deque<Piece> queue_;
    std::size_t pending_ = 0;
    std::optional<Clock::time_point> nextByteAt_;
    bool blocked_ = false;
    bool closeWhenDrained_ = false;
};

}  // namespace kvx::sim
