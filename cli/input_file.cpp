/*
 * Reads kvxctl's input files whole and turns each failure into a message for the user.
 * ReadInputFile wraps platform::readWholeFile and words its error. The private reader adds "-" for
 * standard input; ReadInputLines splits what it returns into lines, and ReadJsonInputFile parses
 * it and then parses it again with a callback to reject repeated keys. ConfigFileReadable uses
 * ReadInputFile's error cause to let a configuration file found by its default location be
 * missing. The refusal and warning helpers write lines prefixed with "kvxctl:" to err.
 */
#include "cli/input_file.h"

#include <set>
#include <utility>
#include <vector>

#include "platform/whole_file.h"

namespace kvx::cli {

namespace {

// The first key that an object of the JSON text holds twice, as its path ("router.mode"); empty when none is.
// (A JSON object with a key twice would otherwise silently keep the last value.)
std::string RepeatedKey(const std::string& text) {
    // One set per open object, pushed at object_start and popped at object_end, so the same key in
    // sibling objects is not a repeat.
    std::vector<std::set<std::string>> seen;  // the keys of each object open at the point of parsing
    std::vector<std::string> path;            // the key of each open object, "" for the outermost
    // The key the next value belongs to. An object that starts right after it takes it as its path
    // element, and any other value clears it.
    std::string pendingKey;
    std::string repeated;
    const nlohmann::json::parser_callback_t watch = [&](int, nlohmann::json::parse_event_t event,
                                                        nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start) {
            // Records the preceding key as this object's path element ("" when none precedes it,
            // as for the outermost object) and resets it for the object's own keys.
            path.push_back(std::exchange(pendingKey, {}));
            seen.emplace_back();
        } else if (event == Event::object_end && !seen.empty()) {
            seen.pop_back();
            path.pop_back();
        } else if (event == Event::key && !seen.empty()) {
            pendingKey = parsed.get<std::string>();
            // insert reports false for a key this object already holds, and only the first repeat
            // is recorded. For example, {"router":{"mode":1,"mode":2}} gives "router.mode".
            if (!seen.back().insert(pendingKey).second && repeated.empty()) {
                for (const std::string& outer : path)
                    if (!outer.empty()) repeated += outer + ".";
                repeated += pendingKey;
            }
        } else if (event == Event::value) {
            pendingKey.clear();
        }
        return true;
    };
    // Parsed without exceptions and kept only for the callback's side effects; the caller calls
    // this only on text that has already parsed.
    const nlohmann::json ignored = nlohmann::json::parse(text, watch, false);
    return repeated;
}

// An input file's bytes, or standard input's for the name "-".
std::optional<std::string> ReadInputOrStandardInput(const std::filesystem::path& path, std::string_view what,
                                                    std::string& error) {
    // Only the exact name "-" means standard input; any other path is read as a file.
    if (path != kStandardInput) return ReadInputFile(path, what, error);
    std::error_code problem;
    std::optional<std::string> bytes = platform::readStandardInput(problem);
    if (!bytes) error = std::string(what) + " on standard input: " + problem.message();
    return bytes;
}

}  // namespace

std::optional<std::string> ReadInputFile(const std::filesystem::path& path, std::string_view what,
                                         std::string& error, std::error_code* cause) {
    std::error_code problem;
    std::optional<std::string> bytes = platform::readWholeFile(path, problem);
    // Copied before the success check, so a caller receives whatever readWholeFile reported in
    // either case.
    if (cause != nullptr) *cause = problem;
    if (bytes) return bytes;
    // A missing file gets the shorter "not found" wording; every other cause names the path and
    // the system message.
    error = problem == std::errc::no_such_file_or_directory
                ? std::string(what) + " not found: " + path.string()
                : std::string(what) + " " + path.string() + ": " + problem.message();
    return std::nullopt;
}

std::optional<std::vector<std::string>> ReadInputLines(const std::filesystem::path& path, std::string_view what,
                                                      std::string& error) {
    const std::optional<std::string> text = ReadInputOrStandardInput(path, what, error);
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    // Splits on LF. A last line without LF is kept, but a trailing LF adds no empty line, and
    // empty input gives no lines. For example, "a\r\nb\n" gives {"a","b"}, and "a\n\nb" gives
    // {"a","","b"}.
    for (std::size_t start = 0; start < text->size();) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        // A file written on Windows ends its lines with CR LF; the CR is no part of the line.
        if (line.ends_with('\r')) line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::optional<nlohmann::json> ReadJsonInputFile(const std::filesystem::path& path, std::ostream& err) {
    std::string error;
    const std::optional<std::string> text = ReadInputOrStandardInput(path, "file", error);
    if (!text) {
        err << "kvxctl: " << error << "\n";
        return std::nullopt;
    }
    // Parsed without exceptions; invalid text yields a discarded value instead of throwing.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    std::string problem;
    if (json.is_discarded()) {
        problem = "not JSON";
    } else if (const std::string key = RepeatedKey(*text); !key.empty()) {
        problem = key + " is given twice";
    }
    if (problem.empty()) return json;
    return RefuseInputFile(err, path, problem);
}

// Returns std::nullopt_t so that a caller returning any optional can write return
// RefuseInputFile(...).
std::nullopt_t RefuseInputFile(std::ostream& err, const std::filesystem::path& path, std::string_view what) {
    err << "kvxctl: " << path.string() << ": " << what << "\n";
    return std::nullopt;
}

void WarnSecretOnCommandLine(std::ostream& err, std::string_view what, std::string_view instead) {
    err << "kvxctl: warning: " << what
        << " is given on the command line, where other users of this machine can read it while kvxctl runs "
           "(ps, /proc); give it on standard input instead: "
        << instead << "\n";
}

bool ConfigFileReadable(const std::filesystem::path& path, bool named, std::string& error) {
    std::error_code cause;
    if (ReadInputFile(path, "configuration file", error, &cause)) return true;
    // Only a missing file found by its default location is accepted, with the error cleared. A
    // named file that fails, or a default-located path failing for any other cause such as a
    // directory, is refused.
    if (named || cause != std::errc::no_such_file_or_directory) return false;
    error.clear();
    return true;
}

}  // namespace kvx::cli
