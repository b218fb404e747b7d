// Whole-file reads and crash-safe whole-file writes.
//
// readWholeFile reads a file in one go (one open, one size query, as few reads as the size allows). Only
// regular files are read, and only up to kMaxWholeFileBytes: a device such as /dev/zero, a FIFO or a socket
// is refused at once (it could never end, or block forever), and so is a file larger than the cap, instead
// of growing until the memory runs out.
//
// writeFileAtomically never leaves a half-written file behind: the bytes go to a new temporary file in the
// same directory (named after the target with ".tmp-<pid>-<n>" appended), which is flushed to disk and then
// renamed over the target. A reader therefore sees either the old content or the new one. An existing target
// keeps its permission bits unless the caller asks for its own; a symbolic link is followed, so the file it
// points to is replaced and the link stays. On any failure the temporary file is removed and the target is
// untouched.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <sys/types.h>

namespace kvx::platform {

inline constexpr std::size_t kMaxWholeFileBytes = 64u * 1024 * 1024;

// The causes of a refusal that the system's error numbers do not name.
enum class FileError { NotRegular = 1, TooLarge, WriteProtected };
const std::error_category& fileErrorCategory();
std::error_code make_error_code(FileError error);

// The file's bytes, or nullopt with `error` set (std::errc::no_such_file_or_directory when it does not
// exist, std::errc::is_a_directory for a directory, FileError::NotRegular, FileError::TooLarge, or the
// system's cause such as a symbolic link loop). error.message() says the cause in words.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::error_code& error);

// Everything standard input holds up to its end, under the same cap (FileError::TooLarge beyond it), or
// nullopt with `error` set to the system's cause.
std::optional<std::string> readStandardInput(std::error_code& error);

// What becomes of the permission bits of a file that is replaced.
enum class ExistingMode {
    Keep,     // the new content keeps them
    Replace,  // it gets newFileMode exactly, whatever they were (a file of secrets stays private)
};

// Replaces the file's content with `bytes` (creating it if needed). A file that did not exist is created with
// the permission bits `newFileMode` (less the process's file mask); an existing one keeps its own, or with
// ExistingMode::Replace gets newFileMode. False on any I/O error.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t newFileMode = 0666,
                         ExistingMode existingMode = ExistingMode::Keep);

// Whether writeFileAtomically could replace or create the file now, without changing anything: the target
// is not a directory or another non-regular file, is not write-protected (no write permission bit, or no
// access for this user), and a new file can be created beside it. The cause, or no error.
std::error_code checkReplaceable(const std::filesystem::path& path);

// Removes the temporary files ("NAME.tmp-PID-N") that writes of processes which no longer run left in a
// folder (a save killed before its rename). Files of running processes are kept.
void removeStaleTemporaries(const std::filesystem::path& dir);

}  // namespace kvx::platform

template <>
struct std::is_error_code_enum<kvx::platform::FileError> : std::true_type {};
