// Whole-file reads and crash-safe whole-file writes.
//
// readWholeFile reads a file in one go (one open, one size query, as few reads as the size allows).
//
// writeFileAtomically never leaves a half-written file behind: the bytes go to a new temporary file in the
// same directory (named after the target with ".tmp-<pid>-<n>" appended), which is flushed to disk and then
// renamed over the target. A reader therefore sees either the old content or the new one. An existing target
// keeps its permission bits; a symbolic link is followed, so the file it points to is replaced and the link
// stays. On any failure the temporary file is removed and the target is untouched.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <sys/types.h>

namespace kvx::platform {

// The file's bytes, or nullopt with `error` set (std::errc::no_such_file_or_directory when it does not
// exist).
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::error_code& error);

// Replaces the file's content with `bytes` (creating it if needed). A file that did not exist is created with
// the permission bits `newFileMode` (less the process's file mask); an existing one keeps its own. False on
// any I/O error.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t newFileMode = 0666);

}  // namespace kvx::platform
