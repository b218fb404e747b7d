// Runs the kvxctl of this build as a real process in a chosen directory and collects what it wrote.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kvx::cli::testing {

struct KvxctlRun {
    int exitCode = -1;  // -1 when it did not end normally
    std::string out;
    std::string err;
};

KvxctlRun RunKvxctl(const std::filesystem::path& workingDirectory, const std::vector<std::string>& args);

// RunKvxctl reading `input` on its standard input.
KvxctlRun RunKvxctlWithInput(const std::filesystem::path& workingDirectory, const std::vector<std::string>& args,
                             const std::string& input);

// RunKvxctl through another program that then runs kvxctl with its arguments (`env -u NAME`, `setpriv
// --reuid=...`): `prefix` is that program and its own arguments.
KvxctlRun RunKvxctlVia(const std::filesystem::path& workingDirectory, const std::vector<std::string>& prefix,
                       const std::vector<std::string>& args);

// RunKvxctl with stdout a pipe whose reader has already gone, as behind "| head -1" once head has its line
// (`out` stays empty).
KvxctlRun RunKvxctlOutputClosed(const std::filesystem::path& workingDirectory,
                                const std::vector<std::string>& args);

// RunKvxctl that is sent `signal` once `ready` returns; `ready` runs while kvxctl does and waits for what the
// signal must come after (a command the device received).
KvxctlRun RunKvxctlInterrupted(const std::filesystem::path& workingDirectory,
                               const std::vector<std::string>& args, const std::function<void()>& ready,
                               int signal);

}  // namespace kvx::cli::testing
