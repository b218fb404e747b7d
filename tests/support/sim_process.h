// SimProcess: a kvx-sim started for one test, and what it received.
//
// The constructor starts the simulator with "--log <temporary file>" and the extra arguments, and waits (up
// to 10 s) for its start-up lines: "serial <pty path>" (absent with --no-serial), "telnet <address>:<port>"
// (absent with --no-telnet) and "ready". It throws std::runtime_error when the simulator does not get there,
// with what it wrote on stderr in the message. The destructor sends SIGTERM and reaps it (SIGKILL after 5 s);
// when the simulator did not end with status 0 (say, a sanitizer report), its stderr is copied to std::cerr.
// The simulator also receives SIGTERM should the test process die first.
//
// receivedCommands() are the lines of the --log file: every line, probe byte and telnet option command the
// device received, C-escaped ("ati\\r", "A", "\\x11", "\\xff\\xfd\\x03"). waitForCommands() waits for that
// file to reach a number of lines, on file-change notifications rather than by polling.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kvx::testing {

class SimProcess {
  public:
    explicit SimProcess(std::vector<std::string> extraArgs = {});
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    const std::string& serialPath() const { return serialPath_; }
    int telnetPort() const { return telnetPort_; }
    std::string lanAddress() const;  // "127.0.0.1:<port>"

    std::vector<std::string> receivedCommands() const;
    bool waitForCommands(std::size_t count, std::chrono::milliseconds timeout) const;
    std::string logPath() const { return logPath_; }

    pid_t pid() const { return pid_; }

    // Sends SIGTERM and waits for the simulator to end; returns its exit status as waitpid() reports it. Safe
    // to call more than once (later calls return the first result).
    int stop();
    // What the simulator wrote on stderr so far.
    std::string errorOutput() const;

  private:
    void readStartupLines();

    std::string logPath_;
    std::string stderrPath_;
    std::string serialPath_;
    std::string telnetAddress_;
    int telnetPort_ = 0;
    pid_t pid_ = -1;
    int stdoutFd_ = -1;
    std::optional<int> exitStatus_;
};

// The kvx-sim executable of this build.
std::string simExecutablePath();

// How often a command (as the simulator logs it, e.g. "exit\\r") occurs among received commands.
std::size_t CountOf(const std::vector<std::string>& commands, const std::string& command);

}  // namespace kvx::testing
