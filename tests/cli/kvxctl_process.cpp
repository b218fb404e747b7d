#include "tests/cli/kvxctl_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "platform/whole_file.h"

extern char** environ;

namespace kvx::cli::testing {

namespace {

std::string TakeFile(const std::filesystem::path& path) {
    std::error_code error;
    std::string bytes = platform::readWholeFile(path, error).value_or("");
    std::filesystem::remove(path, error);
    return bytes;
}

}  // namespace

KvxctlRun RunKvxctl(const std::filesystem::path& workingDirectory, const std::vector<std::string>& args) {
    return RunKvxctlVia(workingDirectory, {}, args);
}

KvxctlRun RunKvxctlVia(const std::filesystem::path& workingDirectory, const std::vector<std::string>& prefix,
                       const std::vector<std::string>& args) {
    const auto outPath = workingDirectory / ".kvxctl.out";
    const auto errPath = workingDirectory / ".kvxctl.err";
    std::vector<std::string> argv = prefix;
    argv.push_back(KVXCTL_EXECUTABLE);
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (auto& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("cannot start kvxctl");

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    KvxctlRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = TakeFile(outPath);
    run.err = TakeFile(errPath);
    return run;
}

}  // namespace kvx::cli::testing
