/*
 * Starts kvxctl as a child process with posix_spawn in a given working directory and gives back
 * its exit code and what it wrote. Each public entry point goes through Spawn, which points stdin
 * at /dev/null or a written input file, stdout at a file or at a pipe nobody reads, and stderr at
 * a file. It then runs an optional callback with the child's pid, waits for the child, and reads
 * and deletes the files. The file names are fixed per directory, and each call waits for its child
 * before it reads them.
 */
#include "tests/cli/kvxctl_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <stdexcept>

#include "platform/whole_file.h"

// Passed as the child's environment, so kvxctl runs with this process's variables.
extern char** environ;

namespace kvx::cli::testing {

namespace {

// Any read or remove error is dropped: a file that is missing or unreadable gives "" and the call
// still returns.
std::string TakeFile(const std::filesystem::path& path) {
    std::error_code error;
    std::string bytes = platform::readWholeFile(path, error).value_or("");
    std::filesystem::remove(path, error);
    return bytes;
}

// `closedOutput`: stdout is the write end of a pipe whose read end is closed; kvxctl then starts with
// SIGPIPE's default action, whatever this process does with it, as it would from a shell.
// `whileRunning`, when given, is called with kvxctl's process id before it is waited for.
// `input`, when given, is what kvxctl reads on its standard input (else /dev/null).
KvxctlRun Spawn(const std::filesystem::path& workingDirectory, const std::vector<std::string>& prefix,
                const std::vector<std::string>& args, bool closedOutput,
                const std::function<void(pid_t)>& whileRunning = {}, const std::string* input = nullptr) {
    // Hidden files in the working directory; TakeFile removes them after each run.
    const auto outPath = workingDirectory / ".kvxctl.out";
    const auto errPath = workingDirectory / ".kvxctl.err";
    const auto inPath = workingDirectory / ".kvxctl.in";
    if (input != nullptr && !platform::writeFileAtomically(inPath, *input, 0600))
        throw std::runtime_error("cannot write kvxctl's input");
    std::vector<std::string> argv = prefix;
    // The executable comes after the prefix, so a prefix is a command that runs kvxctl.
    // posix_spawn does not search PATH, so pointers[0] must be a path.
    argv.push_back(KVXCTL_EXECUTABLE);
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    // The pointers point into argv's strings, so argv must outlive the posix_spawn call below.
    for (auto& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input != nullptr ? inPath.c_str() : "/dev/null",
                                     O_RDONLY, 0);
    int pipeEnds[2] = {-1, -1};
    if (closedOutput) {
        // The read end is closed at once, so kvxctl's first write to stdout fails with a broken
        // pipe. O_CLOEXEC keeps the original descriptors out of the child; dup2 gives stdout a
        // copy without the flag.
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
        ::close(pipeEnds[0]);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (closedOutput) {
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        // Only SIGPIPE is reset, and only for the closed-output run, so the child gets the default
        // action even when the test process ignores the signal.
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    }
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, pointers[0], &actions, &attributes, pointers.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end is closed whether or not the spawn worked, before the check that may
    // throw.
    if (closedOutput) ::close(pipeEnds[1]);
    // posix_spawn returns an error number rather than setting errno.
    if (spawned != 0) throw std::runtime_error("cannot start kvxctl");
    // Runs before waitpid, so the callback acts while kvxctl is still running;
    // RunKvxctlInterrupted relies on this to signal it.
    if (whileRunning) whileRunning(pid);

    int status = 0;
    // Retries a wait cut short by a signal to this process.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    KvxctlRun run;
    // A child ended by a signal gives -1. The interrupt tests expect 128 + the signal, so kvxctl
    // must catch the signal and exit normally with that code.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = TakeFile(outPath);
    run.err = TakeFile(errPath);
    if (input != nullptr) TakeFile(inPath);
    return run;
}

}  // namespace

KvxctlRun RunKvxctl(const std::filesystem::path& workingDirectory, const std::vector<std::string>& args) {
    return Spawn(workingDirectory, {}, args, false);
}

KvxctlRun RunKvxctlWithInput(const std::filesystem::path& workingDirectory, const std::vector<std::string>& args,
                             const std::string& input) {
    return Spawn(workingDirectory, {}, args, false, {}, &input);
}

KvxctlRun RunKvxctlVia(const std::filesystem::path& workingDirectory, const std::vector<std::string>& prefix,
                       const std::vector<std::string>& args) {
    return Spawn(workingDirectory, prefix, args, false);
}

KvxctlRun RunKvxctlOutputClosed(const std::filesystem::path& workingDirectory,
                                const std::vector<std::string>& args) {
    return Spawn(workingDirectory, {}, args, true);
}

KvxctlRun RunKvxctlInterrupted(const std::filesystem::path& workingDirectory,
                               const std::vector<std::string>& args, const std::function<void()>& ready,
                               int signal) {
    // ready() blocks first (in the tests, until the device has the command that stays unanswered),
    // so the signal arrives mid-exchange.
    return Spawn(workingDirectory, {}, args, false, [&](pid_t pid) {
        ready();
        ::kill(pid, signal);
    });
}

}  // namespace kvx::cli::testing
