// How a waiting thread keeps its windows alive while an exchange is in flight.
//
// Worker threads simply block until the outcome is known. The GUI thread instead installs a WaitPump: the link
// then hands the wait to it, and the pump runs the thread's events (repaints, timers, queued signals, but no user
// input, so no second exchange can start) until the link wakes it or the deadline passes. The link calls wake()
// from whichever thread decided the outcome; the pump re-checks the condition it was given.
#pragma once

#include <chrono>
#include <functional>

namespace kvx::link {

class WaitPump {
public:
    virtual ~WaitPump() = default;
    // True when the calling thread is the one whose events this pump runs.
    virtual bool servesCurrentThread() const = 0;
    // Runs events until done() is true or the deadline has passed. done() is thread-safe and cheap.
    virtual void pumpUntil(std::chrono::steady_clock::time_point deadline, const std::function<bool()>& done) = 0;
    // Called from any thread when done() may have become true.
    virtual void wake() = 0;
};

}  // namespace kvx::link
