/*
 * Starts kvx-sim as a child process that writes to a temporary log file and a temporary stderr
 * file. The constructor reads the child's start-up lines from a stdout pipe until "ready" and then
 * closes the pipe. stop() sends SIGTERM, escalates to SIGKILL after kStopTimeout, and caches the
 * waitpid status, so the destructor and explicit callers share one result. Received commands are
 * read back from the log file, and waitForCommands waits for that file to grow using inotify.
 */
#include "tests/support/sim_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "platform/deadline.h"

namespace kvx::testing {
namespace {

using kvx::platform::Deadline;
using namespace std::chrono_literals;

constexpr auto kStartTimeout = 10s;
constexpr auto kStopTimeout = 5s;

// mkstemp creates the file under a unique name. Only the path is kept, because the simulator and
// the readers below open the file by name.
std::string makeTemporaryFile(const char* stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) throw std::runtime_error("cannot create a temporary file for kvx-sim");
    ::close(fd);
    return pattern;
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Counts newline characters, so a last line still being written without its newline is not counted
// yet.
std::size_t lineCount(const std::string& path) {
    const std::string text = readFile(path);
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Waits until the process has ended or the time is up; true when it ended.
bool waitForExit(pid_t pid, std::chrono::milliseconds timeout) {
    // A pidfd becomes readable when the process ends, so poll waits without a busy loop. It does
    // not reap the process; stop() still does that with waitpid.
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0) return true;  // already reaped or not ours: let waitpid answer
    pollfd entry{pidfd, POLLIN, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(timeout.count()));
    ::close(pidfd);
    // A timeout (0) or a poll error (-1) both count as "not ended", which makes stop() send
    // SIGKILL.
    return ready > 0;
}

}  // namespace

std::string simExecutablePath() { return KVX_SIM_EXECUTABLE; }

SimProcess::SimProcess(std::vector<std::string> extraArgs)
    : logPath_(makeTemporaryFile("kvx-sim-log")), stderrPath_(makeTemporaryFile("kvx-sim-stderr")) {
    // The log arguments go first and the caller's extra arguments follow them.
    std::vector<std::string> args{simExecutablePath(), "--log", logPath_};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay alive until execv in the child; both
    // live to the end of the constructor.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    // With O_CLOEXEC on both ends, exec closes the pipe in the child except for the copy dup2
    // makes on stdout, which does not inherit the flag.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    const int stderrFd = ::open(stderrPath_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    // Recorded before fork so the child can detect that the parent died before PR_SET_PDEATHSIG
    // took effect: getppid then differs from this value and the child exits at once.
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        // Only async-signal-safe calls from here to exec.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(127);
        ::dup2(pipeFds[1], STDOUT_FILENO);
        // If opening the stderr file failed, the child keeps this process's stderr.
        if (stderrFd >= 0) ::dup2(stderrFd, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    if (stderrFd >= 0) ::close(stderrFd);
    // The read end is stored before the fork check so that the failure path below can close it.
    stdoutFd_ = pipeFds[0];
    if (pid_ < 0) {
        ::close(stdoutFd_);
        throw std::runtime_error("fork failed");
    }
    try {
        readStartupLines();
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the child is reaped and
        // both temporary files are removed here before the exception passes on.
        stop();
        ::close(stdoutFd_);
        std::remove(logPath_.c_str());
        std::remove(stderrPath_.c_str());
        throw;
    }
    ::close(stdoutFd_);
    // Only the start-up lines are read from stdout; the pipe is not kept afterwards.
    stdoutFd_ = -1;
}

void SimProcess::readStartupLines() {
    const Deadline deadline(kStartTimeout);
    std::string pending;
    for (;;) {
        // Every complete line already buffered is handled before polling again. A partial line
        // stays in pending until the rest of it arrives.
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (line == "ready") return;
            if (line.starts_with("serial ")) serialPath_ = line.substr(7);
            if (line.starts_with("telnet ")) {
                telnetAddress_ = line.substr(7);
                telnetPort_ = std::stoi(telnetAddress_.substr(telnetAddress_.rfind(':') + 1));
            }
        }
        pollfd entry{stdoutFd_, POLLIN, 0};
        // The deadline is fixed once, so the total wait over every pass stays within
        // kStartTimeout.
        const int ready = ::poll(&entry, 1, static_cast<int>(deadline.remaining().count()));
        char buffer[512];
        // A timeout or a poll error gives count 0, without reading. A read of 0 means end of file:
        // the simulator closed stdout or ended.
        const auto count = ready > 0 ? ::read(stdoutFd_, buffer, sizeof buffer) : 0;
        if (count <= 0) {
            throw std::runtime_error(std::string("kvx-sim did not get ready") +
                                     (ready == 0 ? " within 10 s" : " (it ended)") +
                                     "; it said: " + errorOutput());
        }
        pending.append(buffer, static_cast<std::size_t>(count));
    }
}

SimProcess::~SimProcess() {
    const int status = stop();
    // A simulator that did not end cleanly (a sanitizer report, a crash) says why on stderr: show it.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::cerr << "kvx-sim (pid " << pid_ << ") ended with status " << status << ":\n" << errorOutput();
    }
    std::remove(logPath_.c_str());
    std::remove(stderrPath_.c_str());
}

int SimProcess::stop() {
    // Later calls return the cached status, because waitpid on a pid that has already been reaped
    // would fail.
    if (exitStatus_) return *exitStatus_;
    ::kill(pid_, SIGTERM);
    if (!waitForExit(pid_, kStopTimeout)) ::kill(pid_, SIGKILL);
    int status = 0;
    // The wait is retried when a signal interrupts it; any other error leaves status at 0.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    exitStatus_ = status;
    return status;
}

std::string SimProcess::lanAddress() const { return "127.0.0.1:" + std::to_string(telnetPort_); }

std::string SimProcess::errorOutput() const { return readFile(stderrPath_); }

std::vector<std::string> SimProcess::receivedCommands() const {
    std::vector<std::string> lines;
    std::istringstream text(readFile(logPath_));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

bool SimProcess::waitForCommands(std::size_t count, std::chrono::milliseconds timeout) const {
    const Deadline deadline(timeout);
    const int notify = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    // Without inotify there is no wait: one check of the line count is the answer.
    if (notify < 0) return lineCount(logPath_) >= count;
    ::inotify_add_watch(notify, logPath_.c_str(), IN_MODIFY);
    bool reached = false;
    for (;;) {
        // Checked after the watch is in place, so a write between the check and the wait is not missed.
        reached = lineCount(logPath_) >= count;
        if (reached || deadline.expired()) break;
        pollfd entry{notify, POLLIN, 0};
        ::poll(&entry, 1, static_cast<int>(deadline.remaining().count()));
        char events[4096];
        // Drains every queued event, so the next poll blocks until a new write arrives.
        while (::read(notify, events, sizeof events) > 0) {
        }
    }
    ::close(notify);
    return reached;
}

// Counts exact whole-string matches only; a command that merely starts with the string is not
// counted.
std::size_t CountOf(const std::vector<std::string>& commands, const std::string& command) {
    return static_cast<std::size_t>(std::count(commands.begin(), commands.end(), command));
}

}  // namespace kvx::testing
