// A session log: every byte the link writes and reads, appended to a file for support and for comparing a
// failing device with a good one.
//
// One line per line of traffic, written once it is whole (its line feed arrived, or a command written came
// between its pieces), whatever pieces its bytes came in:
//   2026-12-13T12:40:01.123456Z > putdata 1 1 shop\r
//   2026-12-13T12:40:01.130001Z < putdata 1 1 shop\r\n
// ">" is sent to the device, "<" received from it. Printable ASCII stands as it is, a backslash as "\\", CR,
// LF and TAB as "\r", "\n" and "\t", every other byte as "\xNN" (so CP932 text stays byte-exact). Over telnet
// a command is named in brackets, "[IAC DO ECHO]", "[IAC NOP]"; it may span two reads. Secrets are written as
// "********" (secret_mask.h): the login password's write as a whole, the password a command sets ("bband
// password ..."), also in the device's echo, and the value of a secret key in a show reply (setSecretKeys),
// found by the line's start however the line is cut: a received line whose start may still become a secret
// is held back, across the writes that come between its pieces, until it is known. The items of getdata and
// putdata are written as they are: a log of a save or a restore holds the archive's content. A line "... session opened: telnet 192.168.0.1:23, kvxctl save" starts each run, naming the device
// (as the link connected to it, Link::peer) and the run (setRunName), so that a log that many runs against
// many devices share says which device each session is; it is written with the session's first traffic (or
// when a run that reached no device detaches). The file is appended to only when it is the user's own regular
// file, opened by its own name (a symbolic link is refused, never followed); it is created readable by its
// owner only, and an existing one that others could read is made so. Every line is written at once. The first
// write that fails stops the log and is kept (writeError) for the run to report.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <sys/types.h>

#include "link/link.h"
#include "link/secret_mask.h"

namespace kvx::link {

class SessionLog {
  public:
    SessionLog() = default;
    ~SessionLog();
    SessionLog(const SessionLog&) = delete;
    SessionLog& operator=(const SessionLog&) = delete;

    // Opens (creates) the file for appending; false with the cause otherwise: too_many_symbolic_link_levels
    // for a symbolic link (never followed), operation_not_permitted for another user's file, permission_denied
    // for a file that is not a regular one (or that cannot be written), else the system's cause. An existing
    // log that others could read is made readable by its owner only (tightenedFrom).
    bool open(const std::filesystem::path& path, std::error_code& error);
    // The permission bits the log had before open made it 0600; 0 when it had no others.
    mode_t tightenedFrom() const { return tightenedFrom_; }
    // What the run says once about the open: that the log was made private ("the session log x.log could be
    // read by others (mode 0644): it is now readable by its owner only (0600)"); empty when it had nothing.
    std::string openingNote() const;
    // Routes the link's traffic here (while the link is closed); detach before the log goes away.
    void attach(Link& link);
    void detach(Link& link);

    // What the session's first line names as the run ("kvxctl save"); before the first traffic.
    void setRunName(std::string name) { runName_ = std::move(name); }

    // The reply keys whose values are secret (the area tables' password fields).
    void setSecretKeys(std::vector<SecretKey> keys) {
        sentMask_.setKeys(keys);
        receivedMask_.setKeys(std::move(keys));
    }

    // One piece of traffic; `telnet` names option commands.
    void record(TrafficDirection direction, std::string_view bytes, bool secret, bool telnet);

    // The first write that failed; empty while every write succeeded.
    std::error_code writeError() const;
    const std::filesystem::path& path() const { return path_; }

  private:
    // Writes what is shown of the received line so far, if anything.
    void flushReceived();
    // The received stream ended (the run detaches): what the mask held back, as the end of its line.
    void endReceived();
    void writeLines(char mark, const std::string& text);
    // The session's first line, once.
    void writeOpening();

    mutable std::mutex mutex_;
    std::filesystem::path path_;
    int fd_ = -1;
    mode_t tightenedFrom_ = 0;
    int observerId_ = 0;
    const Link* link_ = nullptr;  // attached to
    std::string runName_;
    bool opened_ = false;  // the first line is written
    bool telnet_ = false;
    SecretMask sentMask_{{}, SecretMask::Telnet::None};
    SecretMask receivedMask_{{}, SecretMask::Telnet::None};
    std::string held_;              // the masked start of a received line not yet whole
    TelnetScanner scanners_[2];     // a telnet command cut off at the end of a line, per direction
    std::error_code writeError_;
};

// The text of one piece of traffic as the log shows it (without time stamps or marks); `scanner` carries a
// telnet command that continues in the next piece.
std::string DescribeTraffic(std::string_view bytes, bool telnet, TelnetScanner& scanner);

// Why open refused a log, in words: "a symbolic link (...)", "another user's file", ...
std::string SessionLogRefusal(const std::error_code& error);

}  // namespace kvx::link
