/*
 * Appends each received unit, escaped and newline-terminated, to an optional log file; without a
 * path, every call does nothing.
 */
#include "sim/command_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "sim/text_escape.h"

namespace kvx::sim {

CommandLog::CommandLog(const std::string& path) {
    if (path.empty()) return;
    // O_APPEND puts each write at the file's current end, even when another process also writes to
    // it.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "cannot open log file " + path);
}

CommandLog::~CommandLog() {
    if (fd_ >= 0) ::close(fd_);
}

void CommandLog::record(std::string_view received) {
    if (fd_ < 0) return;
    const std::string line = escapeBytes(received) + "\n";
    // Best effort: a full disk must not stop the device.
    [[maybe_unused]] const auto written = ::write(fd_, line.data(), line.size());
}

}  // namespace kvx::sim
