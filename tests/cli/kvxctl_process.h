// Runs the kvxctl of this build as a real process in a chosen directory and collects what it wrote.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kvx::cli::testing {

struct KvxctlRun {
    int exitCode = -1;  // -1 when it did not end normally
    std::string out;
    std::string err;
};

KvxctlRun RunKvxctl(const std::filesystem::path& workingDirectory, const std::vector<std::string>& args);

}  // namespace kvx::cli::testing
