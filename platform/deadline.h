// Deadline: the point in time a wait gives up.
//
// Every wait loop takes one at its start and asks it, on each turn, how long it may still block
// (`remaining()`, rounded up to whole milliseconds so that a wait never spins on a zero time-out while time
// is left) and whether it is over (`expired()`). It reads the monotonic clock, so changes of the wall clock
// do not stretch or cut waits. A zero or negative time-out is expired from the start.
#pragma once

#include <algorithm>
#include <chrono>

namespace kvx::platform {

class Deadline {
  public:
    using Clock = std::chrono::steady_clock;

    explicit Deadline(std::chrono::milliseconds timeout) : when_(Clock::now() + timeout) {}

    bool expired() const { return Clock::now() >= when_; }

    // Time left, never negative.
    std::chrono::milliseconds remaining() const {
        return std::max(std::chrono::ceil<std::chrono::milliseconds>(when_ - Clock::now()),
                        std::chrono::milliseconds::zero());
    }

    Clock::time_point when() const { return when_; }

  private:
    Clock::time_point when_;
};

}  // namespace kvx::platform
