#include "sim/channel.h"

#include <unistd.h>

#include <cerrno>

namespace kvx::sim {

Channel::Channel(UniqueFd fd, std::chrono::microseconds byteDelay)
    : fd_(std::move(fd)), byteDelay_(byteDelay) {}

void Channel::send(std::string_view bytes, Pace pace) {
    if (!isOpen() || bytes.empty()) return;
    const auto delay = pace.byteDelay.count() > 0 ? pace.byteDelay : byteDelay_;
    queue_.push_back({std::string(bytes), 0, delay, pace.notBefore});
    pending_ += bytes.size();
    pump();
}

void Channel::closeWhenDrained() {
    closeWhenDrained_ = true;
    pump();
}

void Channel::closeNow() {
    fd_.reset();
    queue_.clear();
    pending_ = 0;
    nextByteAt_.reset();
}

bool Channel::paced() const {
    const Piece& front = queue_.front();
    return front.byteDelay.count() > 0 || front.notBefore.has_value();
}

bool Channel::wantsWrite() const { return isOpen() && hasPending() && (blocked_ || !paced()); }

std::optional<Channel::Clock::time_point> Channel::wakeAt() const {
    if (!isOpen() || !hasPending() || blocked_ || !paced()) return std::nullopt;
    const Piece& front = queue_.front();
    return front.notBefore ? front.notBefore : nextByteAt_;
}

void Channel::onWritable() {
    blocked_ = false;
    pump();
}

void Channel::onTimer() { pump(); }

void Channel::pump() {
    while (isOpen() && hasPending() && !blocked_) {
        Piece& front = queue_.front();
        const auto now = Clock::now();
        if (front.notBefore) {
            if (now < *front.notBefore) return;
            front.notBefore.reset();
        }
        if (front.byteDelay.count() > 0) {
            if (!nextByteAt_) nextByteAt_ = now + front.byteDelay;
            if (now < *nextByteAt_) return;
        }
        if (!writeSome(front)) return;
        if (front.sent == front.bytes.size()) {
            queue_.pop_front();
            nextByteAt_.reset();
        }
    }
    if (isOpen() && !hasPending() && closeWhenDrained_) closeNow();
}

// One write: the rest of the piece, or a single byte when its bytes are delayed. False when nothing more can
// be written now (the fd is full, or the channel closed on an error).
bool Channel::writeSome(Piece& piece) {
    const bool delayed = piece.byteDelay.count() > 0;
    const std::size_t count = delayed ? 1 : piece.bytes.size() - piece.sent;
    const auto written = ::write(fd_.get(), piece.bytes.data() + piece.sent, count);
    if (written < 0) {
        if (errno == EINTR) return true;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            blocked_ = true;
        } else {
            closeNow();
        }
        return false;
    }
    piece.sent += static_cast<std::size_t>(written);
    pending_ -= static_cast<std::size_t>(written);
    // The next byte is due one delay after this one was, not after the write: a wake-up that came late is
    // made up by the bytes after it, so a piece goes out at the line's pace however the timers fall, as a
    // UART clocks its bytes out.
    if (delayed) *nextByteAt_ += piece.byteDelay;
    return true;
}

}  // namespace kvx::sim
