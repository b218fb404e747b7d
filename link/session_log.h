// A session log: every byte the link writes and reads, appended to a file for support and for comparing a
// failing device with a good one.
//
// One line per piece of traffic, broken after each line feed it carries:
//   2026-12-13T12:40:01.123456Z > putdata 1 1 shop\r
//   2026-12-13T12:40:01.130001Z < putdata 1 1 shop\r\n
// ">" is sent to the device, "<" received from it. Printable ASCII stands as it is, a backslash as "\\", CR,
// LF and TAB as "\r", "\n" and "\t", every other byte as "\xNN" (so CP932 text stays byte-exact). Over telnet
// an option command is named in brackets, "[IAC DO ECHO]"; it may span two reads. The login password and the
// password a command sets ("bband password ...") are written as "********", also where the device echoes
// them. A line "... session opened" starts each run. The file is appended to, created readable by its owner
// only (what a restore sends holds the archive's passwords); every line is written at once.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "link/link.h"

namespace kvx::link {

class SessionLog {
  public:
    SessionLog() = default;
    ~SessionLog();
    SessionLog(const SessionLog&) = delete;
    SessionLog& operator=(const SessionLog&) = delete;

    // Opens (creates) the file for appending and writes the opening line; false with the cause otherwise.
    bool open(const std::filesystem::path& path, std::error_code& error);
    // Routes the link's traffic here (while the link is closed); detach before the log goes away.
    void attach(Link& link);
    void detach(Link& link);

    // One piece of traffic; `telnet` names option commands.
    void record(TrafficDirection direction, std::string_view bytes, bool secret, bool telnet);

  private:
    void writeLines(char mark, const std::string& text);

    std::mutex mutex_;
    int fd_ = -1;
    int observerId_ = 0;
    std::vector<std::string> secrets_;
    std::string pendingOption_[2];  // an option command cut off at the end of a read, per direction
};

// The text of one piece of traffic as the log shows it (without time stamps or marks); `pendingOption`
// carries an option command that continues in the next piece.
std::string DescribeTraffic(std::string_view bytes, bool telnet, std::string& pendingOption);

}  // namespace kvx::link
