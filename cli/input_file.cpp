#include "cli/input_file.h"

#include "platform/whole_file.h"

namespace kvx::cli {

std::optional<std::string> ReadInputFile(const std::filesystem::path& path, std::string_view what,
                                         std::string& error, std::error_code* cause) {
    std::error_code problem;
    std::optional<std::string> bytes = platform::readWholeFile(path, problem);
    if (cause != nullptr) *cause = problem;
    if (bytes) return bytes;
    error = problem == std::errc::no_such_file_or_directory
                ? std::string(what) + " not found: " + path.string()
                : std::string(what) + " " + path.string() + ": " + problem.message();
    return std::nullopt;
}

bool ConfigFileReadable(const std::filesystem::path& path, bool named, std::string& error) {
    std::error_code cause;
    if (ReadInputFile(path, "configuration file", error, &cause)) return true;
    if (named || cause != std::errc::no_such_file_or_directory) return false;
    error.clear();
    return true;
}

}  // namespace kvx::cli
