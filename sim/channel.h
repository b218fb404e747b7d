// The sending side of one connection (the pty master or a telnet socket): a queue of bytes written without
// blocking the event loop, optionally one byte at a time with a delay before each (--byte-delay-us).
//
// The event loop asks wantsWrite() (poll for POLLOUT) and wakeAt() (the next delayed byte is due) and calls
// onWritable() or onTimer() accordingly. A channel closes on closeNow(), on a write error, or once its queue
// has drained after closeWhenDrained(); isOpen() then turns false and the owner drops the connection.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "sim/unique_fd.h"

namespace kvx::sim {

class Channel {
  public:
    using Clock = std::chrono::steady_clock;

    Channel(UniqueFd fd, std::chrono::microseconds byteDelay);

    int fd() const { return fd_.get(); }
    bool isOpen() const { return static_cast<bool>(fd_); }

    void send(std::string_view bytes);
    void closeWhenDrained();
    void closeNow();

    bool wantsWrite() const;
    // False while more than kMaxQueuedBytes wait to be sent: the owner stops reading from the peer until they
    // drain, so a peer that sends commands and never reads their answers cannot make the queue grow forever.
    static constexpr std::size_t kMaxQueuedBytes = 1024 * 1024;
    bool acceptsInput() const { return queue_.size() - sent_ <= kMaxQueuedBytes; }
    std::optional<Clock::time_point> wakeAt() const;
    void onWritable();
    void onTimer();

  private:
    bool hasPending() const { return sent_ < queue_.size(); }
    void pump();
    bool writeSome();

    UniqueFd fd_;
    std::chrono::microseconds byteDelay_;
    std::string queue_;
    std::size_t sent_ = 0;
    std::optional<Clock::time_point> nextByteAt_;
    bool blocked_ = false;
    bool closeWhenDrained_ = false;
};

}  // namespace kvx::sim
