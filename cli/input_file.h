// The files kvxctl reads as its input: configuration files (--config FILE, or the one found in the working or
// the user's configuration directory) and config apply's JSON. Each is read whole through
// platform::readWholeFile, so a FIFO, a device, a directory or a file beyond the size cap is refused at once
// with its cause, before anything connects, instead of blocking, growing until the memory runs out, or being
// taken for an empty file.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

namespace kvx::cli {

// The file's bytes, or nullopt with `error` set to "<what> <path>: <cause>" ("configuration file /dev/zero:
// not a regular file (a device, FIFO or socket)"; "<what> not found: <path>" for a file that does not exist)
// and the cause in `cause` when given.
std::optional<std::string> ReadInputFile(const std::filesystem::path& path, std::string_view what,
                                         std::string& error, std::error_code* cause = nullptr);

// A JSON input file (config apply's, config table --ensure's) parsed; nullopt after "kvxctl: ..." on err for
// a file that cannot be read, is not JSON, or has an object with a key twice (which a parse would silently
// take as its last value), naming the key by its path ("router.nat").
std::optional<nlohmann::json> ReadJsonInputFile(const std::filesystem::path& path, std::ostream& err);

// Writes "kvxctl: PATH: WHAT" to err for an input file whose content is refused; gives nullopt.
std::nullopt_t RefuseInputFile(std::ostream& err, const std::filesystem::path& path, std::string_view what);

// Whether a configuration file can be read: one named on the command line must be readable; one found by its
// default location may also be missing (its values then come from the built-in defaults). Otherwise false
// with `error` as ReadInputFile sets it.
bool ConfigFileReadable(const std::filesystem::path& path, bool named, std::string& error);

}  // namespace kvx::cli
