#include "sim/channel.h"

#include <unistd.h>

#include <cerrno>

namespace kvx::sim {

Channel::Channel(UniqueFd fd, std::chrono::microseconds byteDelay)
    : fd_(std::move(fd)), byteDelay_(byteDelay) {}

void Channel::send(std::string_view bytes) {
    if (!isOpen() || bytes.empty()) return;
    queue_.append(bytes);
    pump();
}

void Channel::closeWhenDrained() {
    closeWhenDrained_ = true;
    pump();
}

void Channel::closeNow() {
    fd_.reset();
    queue_.clear();
    sent_ = 0;
    nextByteAt_.reset();
}

bool Channel::wantsWrite() const { return isOpen() && hasPending() && (blocked_ || byteDelay_.count() == 0); }

std::optional<Channel::Clock::time_point> Channel::wakeAt() const {
    if (!isOpen() || !hasPending() || blocked_ || byteDelay_.count() == 0) return std::nullopt;
    return nextByteAt_;
}

void Channel::onWritable() {
    blocked_ = false;
    pump();
}

void Channel::onTimer() { pump(); }

void Channel::pump() {
    while (isOpen() && hasPending() && !blocked_) {
        if (byteDelay_.count() > 0) {
            const auto now = Clock::now();
            if (!nextByteAt_) nextByteAt_ = now + byteDelay_;
            if (now < *nextByteAt_) return;
        }
        if (!writeSome()) return;
    }
    if (isOpen() && !hasPending()) {
        queue_.clear();
        sent_ = 0;
        nextByteAt_.reset();
        if (closeWhenDrained_) closeNow();
    }
}

// One write: everything queued, or a single byte when bytes are delayed. False when nothing more can be
// written now (the fd is full, or the channel closed on an error).
bool Channel::writeSome() {
    const std::size_t count = byteDelay_.count() > 0 ? 1 : queue_.size() - sent_;
    const auto written = ::write(fd_.get(), queue_.data() + sent_, count);
    if (written < 0) {
        if (errno == EINTR) return true;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            blocked_ = true;
        } else {
            closeNow();
        }
        return false;
    }
    sent_ += static_cast<std::size_t>(written);
    if (byteDelay_.count() > 0) nextByteAt_ = Clock::now() + byteDelay_;
    return true;
}

}  // namespace kvx::sim
