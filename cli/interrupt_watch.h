// Ctrl+C (SIGINT), SIGTERM and SIGHUP during a run. Ended where it stands, the process would leave a serial
// console in its command interface, where every later run's probes find no device until someone logs out by
// hand. Instead the signal interrupts the link (Link::interrupt): its waits end at once, and the run leaves
// as after a failed exchange, taking back what it sent uncommitted and logging out on its way. A second
// signal ends the process at once.
#pragma once

#include <signal.h>

#include <atomic>
#include <string>
#include <thread>

#include "link/link.h"

namespace kvx::cli {

class InterruptWatch {
  public:
    // Blocks the signals in the calling thread, and so in every thread started after it, and takes them in a
    // thread of its own: construct it before any other thread starts.
    explicit InterruptWatch(link::Link& link);
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // The signal that interrupted the run, 0 for none.
    int signal() const { return signal_; }

  private:
    void watch(link::Link& link);

    sigset_t watched_;
    sigset_t before_;
    std::atomic<int> signal_{0};
    std::atomic<bool> stopping_{false};
    std::thread watcher_;
};

// "SIGINT", "SIGTERM", "SIGHUP"; "signal N" for another.
std::string SignalName(int signal);

}  // namespace kvx::cli
