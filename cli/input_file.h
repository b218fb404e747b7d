// The files kvxctl reads as its input: configuration files (--config FILE, or the one found in the working or
// the user's configuration directory) and config apply's JSON. Each is read whole through
// platform::readWholeFile, so a FIFO, a device, a directory or a file beyond the size cap is refused at once
// with its cause, before anything connects, instead of blocking, growing until the memory runs out, or being
// taken for an empty file. For the inputs of settings and commands (ReadInputLines, ReadJsonInputFile) the name
// "-" stands for standard input, read to its end under the same cap: the way to hand kvxctl a secret without
// putting it on a command line, where other local users can read it.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace kvx::cli {

// The name that stands for standard input (ReadInputLines, ReadJsonInputFile).
inline constexpr std::string_view kStandardInput = "-";

// The file's bytes, or nullopt with `error` set to "<what> <path>: <cause>" ("configuration file /dev/zero:
// not a regular file (a device, FIFO or socket)"; "<what> not found: <path>" for a file that does not exist)
// and the cause in `cause` when given.
std::optional<std::string> ReadInputFile(const std::filesystem::path& path, std::string_view what,
                                         std::string& error, std::error_code* cause = nullptr);

// The lines of a text input file (or of standard input, "-"), without their line ends (LF or CR LF); nullopt
// with `error` set as ReadInputFile sets it for a file that cannot be read.
std::optional<std::vector<std::string>> ReadInputLines(const std::filesystem::path& path, std::string_view what,
                                                      std::string& error);

// A JSON input file (config apply's, config table --ensure's) parsed; nullopt after "kvxctl: ..." on err for
// a file that cannot be read, is not JSON, or has an object with a key twice (which a parse would silently
// take as its last value), naming the key by its path ("router.nat").
std::optional<nlohmann::json> ReadJsonInputFile(const std::filesystem::path& path, std::ostream& err);

// Writes "kvxctl: PATH: WHAT" to err for an input file whose content is refused; gives nullopt.
std::nullopt_t RefuseInputFile(std::ostream& err, const std::filesystem::path& path, std::string_view what);

// Warns once on err that a secret (`what`: "a secret field", "a password command") stands on kvxctl's own
// command line, where any local user can read it while the run lasts (ps, /proc/PID/cmdline), and names the
// form that takes it on standard input instead (`instead`: "config set --from -").
void WarnSecretOnCommandLine(std::ostream& err, std::string_view what, std::string_view instead);

// Whether a configuration file can be read: one named on the command line must be readable; one found by its
// default location may also be missing (its values then come from the built-in defaults). Otherwise false
// with `error` as ReadInputFile sets it.
bool ConfigFileReadable(const std::filesystem::path& path, bool named, std::string& error);

}  // namespace kvx::cli
