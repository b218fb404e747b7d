#include "cli/interrupt_watch.h"

#include <pthread.h>
#include <unistd.h>

namespace kvx::cli {

namespace {

// Sent by the destructor to end the watching thread; one from elsewhere is ignored.
constexpr int kStopSignal = SIGUSR2;

}  // namespace

InterruptWatch::InterruptWatch(link::Link& link) {
    sigemptyset(&watched_);
    for (const int taken : {SIGINT, SIGTERM, SIGHUP, kStopSignal}) sigaddset(&watched_, taken);
    pthread_sigmask(SIG_BLOCK, &watched_, &before_);
    watcher_ = std::thread([this, &link] { watch(link); });
}

InterruptWatch::~InterruptWatch() {
    stopping_ = true;
    pthread_kill(watcher_.native_handle(), kStopSignal);
    watcher_.join();
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

void InterruptWatch::watch(link::Link& link) {
    for (;;) {
        int taken = 0;
        if (sigwait(&watched_, &taken) != 0) continue;
        if (taken == kStopSignal) {
            if (stopping_) return;
            continue;
        }
        // The user insists: the process ends now, as the signal would have ended it.
        if (signal_.exchange(taken) != 0) _exit(128 + taken);
        link.interrupt();
    }
}

std::string SignalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "signal " + std::to_string(signal);
    }
}

}  // namespace kvx::cli
