// The --log file: every unit the device received, one per line, C-escaped (text_escape.h), so that tests can
// see exactly what a program sent. A unit is a line with its CR (and the LF or NUL that came right after it),
// a lone probe byte of the serial console ("A", "\x11"), or a telnet option command (three bytes from IAC).
// Each unit is written with one write() on a file opened for appending, so it is in the file at once.
#pragma once

#include <string>
#include <string_view>

namespace kvx::sim {

class CommandLog {
  public:
    // An empty path logs nothing. Throws std::system_error when the file cannot be opened.
    explicit CommandLog(const std::string& path);
    ~CommandLog();
    CommandLog(const CommandLog&) = delete;
    CommandLog& operator=(const CommandLog&) = delete;

    void record(std::string_view received);

  private:
    int fd_ = -1;
};

}  // namespace kvx::sim
