// The event loop: one thread, one poll over the serial console's pty master, the telnet listener or the one
// telnet client being served, and a signalfd for SIGTERM and SIGINT, with timers for delayed bytes and the
// lone-"A" probe. Both consoles act on the same DeviceState.
//
// A restart with --restart-ms or --stay-down takes the device down: the listener is closed (connections are
// refused) and the serial console's input is read and dropped, until the time has passed.
//
// Telnet clients are served one after another: while one is connected the listener is not polled, so the next
// one waits in the backlog until the current connection has closed.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "sim/channel.h"
#include "sim/line_console.h"
#include "sim/serial_console.h"
#include "sim/tcp_listener.h"
#include "sim/telnet_session.h"

namespace kvx::sim {

class Simulator {
  public:
    // Blocks SIGTERM and SIGINT (they are read from a signalfd) and ignores SIGPIPE.
    Simulator(const SimOptions& options, DeviceState& device, FaultPlan& faults, CommandLog& log);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Opens what the options ask for and prints "serial <path>", "telnet <address>:<port>" and "ready", one
    // per line, flushed. Throws on failure.
    void start(std::ostream& out);

    // Serves until SIGTERM or SIGINT arrives.
    void run();

  private:
    void serve(Channel& channel, LineConsole& console, short events);
    void acceptTelnet();
    void fireTimers();
    void closeFinishedConnections();
    std::optional<Channel::Clock::time_point> nextWake() const;
    // The device restarts: down for --restart-ms (listener closed, serial input ignored), or for good.
    void takeDownForRestart();
    void comeBack();

    const SimOptions& options_;
    ConsoleContext context_;
    UniqueFd signals_;

    UniqueFd serialSlave_;
    std::unique_ptr<Channel> serialChannel_;
    std::unique_ptr<SerialConsole> serial_;

    std::optional<TcpListener> listener_;
    int telnetPort_ = 0;  // the bound port, kept while the listener is closed
    bool down_ = false;
    std::optional<Channel::Clock::time_point> backAt_;  // while down; none: down for good
    std::unique_ptr<Channel> telnetChannel_;
    std::unique_ptr<TelnetSession> telnet_;
    std::string readBuffer_;
};

}  // namespace kvx::sim
