#include "link/session_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace kvx::link {

namespace {

struct Name {
    unsigned char code;
    const char* text;
};
constexpr std::array<Name, 16> kCommands{{{240, "SE"}, {241, "NOP"}, {242, "DM"}, {243, "BRK"}, {244, "IP"},
                                          {245, "AO"}, {246, "AYT"}, {247, "EC"}, {248, "EL"}, {249, "GA"},
                                          {250, "SB"}, {251, "WILL"}, {252, "WONT"}, {253, "DO"}, {254, "DONT"},
                                          {255, "IAC"}}};
constexpr std::array<Name, 13> kOptions{{{0, "BINARY"}, {1, "ECHO"}, {3, "SUPPRESS-GO-AHEAD"}, {5, "STATUS"},
                                         {6, "TIMING-MARK"}, {24, "TERMINAL-TYPE"}, {31, "NAWS"},
                                         {32, "TERMINAL-SPEED"}, {33, "TOGGLE-FLOW-CONTROL"}, {34, "LINEMODE"},
                                         {35, "X-DISPLAY-LOCATION"}, {36, "OLD-ENVIRON"}, {39, "NEW-ENVIRON"}}};

template <std::size_t N>
std::string NameOf(const std::array<Name, N>& names, unsigned char code) {
    for (const Name& name : names)
        if (name.code == code) return name.text;
    return std::to_string(code);
}

void AppendByte(std::string& out, unsigned char byte) {
    switch (byte) {
        case '\r': out += "\\r"; return;
        case '\n': out += "\\n"; return;
        case '\t': out += "\\t"; return;
        case '\\': out += "\\\\"; return;
        default: break;
    }
    if (byte >= 0x20 && byte < 0x7F) {
        out += static_cast<char>(byte);
        return;
    }
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02x", byte);
    out += hex;
}

// "2026-12-13T12:40:01.123456Z"
std::string TimeStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06lldZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<long long>(micros));
    return text;
}

// "[IAC NOP]", "[IAC DO ECHO]", "[IAC SB NAWS \x00P\x00\x18 IAC SE]".
std::string DescribeCommand(std::string_view command) {
    const auto byteAt = [&](std::size_t at) { return static_cast<unsigned char>(command[at]); };
    std::string out = "[IAC " + NameOf(kCommands, byteAt(1));
    if (command.size() == 3) {
        out += " " + NameOf(kOptions, byteAt(2));
    } else if (command.size() > 3) {
        out += " " + NameOf(kOptions, byteAt(2)) + " ";
        const bool ended = command.ends_with("\xff\xf0");
        for (const char c : command.substr(3, command.size() - 3 - (ended ? 2 : 0)))
            AppendByte(out, static_cast<unsigned char>(c));
        if (ended) out += " IAC SE";
    }
    return out + "]";
}

}  // namespace

std::string DescribeTraffic(std::string_view bytes, bool telnet, TelnetScanner& scanner) {
    std::string out;
    for (const char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        if (telnet) {
            switch (scanner.take(byte)) {
                case TelnetScanner::Step::Partial: continue;
                case TelnetScanner::Step::Command: out += DescribeCommand(scanner.command()); continue;
                case TelnetScanner::Step::Data: byte = scanner.data(); break;
            }
        }
        AppendByte(out, byte);
        if (byte == '\n') out += '\n';
    }
    return out;
}

SessionLog::~SessionLog() {
    endReceived();
    if (fd_ >= 0) ::close(fd_);
}

bool SessionLog::open(const std::filesystem::path& path, std::error_code& error) {
    path_ = path;
    tightenedFrom_ = 0;
    // Only the user's own regular file, by its own name: never a symbolic link (another user may plant one in
    // a shared folder, pointing at a file of ours or at a name to create), a device, a pipe or another user's
    // file. Checked before the open (which a FIFO could block or refuse) and on what was opened.
    const auto refusal = [](const struct stat& status) -> std::error_code {
        if (S_ISLNK(status.st_mode)) return std::make_error_code(std::errc::too_many_symbolic_link_levels);
        if (!S_ISREG(status.st_mode)) return std::make_error_code(std::errc::permission_denied);
        if (status.st_uid != ::geteuid()) return std::make_error_code(std::errc::operation_not_permitted);
        return {};
    };
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0) error = refusal(status);
    if (error) return false;
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = std::error_code(errno, std::generic_category());
        return false;
    }
    if (::fstat(fd, &status) != 0) error = std::error_code(errno, std::generic_category());
    else error = refusal(status);
    // A log of the user's own that others could read (made by hand, or by an older run): the lines it gets
    // name the device and its settings, so it becomes the owner's alone before the first of them.
    if (!error && (status.st_mode & 07777) != 0600) {
        if (::fchmod(fd, 0600) == 0) tightenedFrom_ = status.st_mode & 07777;
        else error = std::error_code(errno, std::generic_category());
    }
    if (error) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    opened_ = false;
    return true;
}

std::string SessionLog::openingNote() const {
    if (tightenedFrom_ == 0) return {};
    char mode[16];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(tightenedFrom_) & 07777u);
    return "the session log " + path_.string() + " could be read by others (mode " + mode +
           "): it is now readable by its owner only (0600)";
}

std::string SessionLogRefusal(const std::error_code& error) {
    if (error == std::errc::too_many_symbolic_link_levels)
        return "it is a symbolic link (a session log is written only by its own name, never through a link)";
    if (error == std::errc::operation_not_permitted) return "the file belongs to another user";
    if (error == std::errc::permission_denied) return "not a regular file of your own, or not writable";
    return error.message();
}

std::error_code SessionLog::writeError() const {
    std::lock_guard lock(mutex_);
    return writeError_;
}

void SessionLog::attach(Link& link) {
    {
        std::lock_guard lock(mutex_);
        link_ = &link;
    }
    observerId_ = link.addTrafficObserver(
        [this, &link](TrafficDirection direction, std::string_view bytes, bool secret) {
            record(direction, bytes, secret, link.usesTelnet());
        });
}

void SessionLog::detach(Link& link) {
    link.removeTrafficObserver(observerId_);
    observerId_ = 0;
    std::lock_guard lock(mutex_);
    writeOpening();
    endReceived();
    link_ = nullptr;
}

void SessionLog::record(TrafficDirection direction, std::string_view bytes, bool secret, bool telnet) {
    std::lock_guard lock(mutex_);
    writeOpening();
    if (telnet != telnet_) {
        telnet_ = telnet;
        const auto kind = telnet ? SecretMask::Telnet::Kept : SecretMask::Telnet::None;
        sentMask_.setTelnet(kind);
        receivedMask_.setTelnet(kind);
    }
    if (direction == TrafficDirection::Received) {
        held_ += receivedMask_.feed(bytes);
        for (std::size_t end = held_.find('\n'); end != std::string::npos; end = held_.find('\n')) {
            writeLines('<', DescribeTraffic(std::string_view(held_).substr(0, end + 1), telnet_, scanners_[1]));
            held_.erase(0, end + 1);
        }
        return;
    }
    // A getdata reply is the device's items, the archive's own text: its lines are written as they are.
    receivedMask_.setPlain(bytes.starts_with("getdata "));
    // A write comes between what was received before it and after it: what of the received line may be shown
    // is written now; what the mask holds back stays with its line, which goes on after the write.
    flushReceived();
    // A write is one whole command; the login password's is a secret as a whole.
    const std::string text = secret ? MaskedWholeLine(bytes) : sentMask_.text(bytes);
    writeLines('>', DescribeTraffic(text, telnet_, scanners_[0]));
}

void SessionLog::writeOpening() {
    if (opened_) return;
    opened_ = true;
    const std::string peer = link_ != nullptr ? link_->peer() : std::string();
    std::string names = link_ != nullptr ? (peer.empty() ? "no device" : peer) : std::string();
    if (!runName_.empty()) names += (names.empty() ? "" : ", ") + runName_;
    writeLines('-', "session opened" + (names.empty() ? std::string() : ": " + names));
}

void SessionLog::flushReceived() {
    if (held_.empty()) return;
    writeLines('<', DescribeTraffic(held_, telnet_, scanners_[1]));
    held_.clear();
}

void SessionLog::endReceived() {
    held_ += receivedMask_.finish();
    flushReceived();
}

void SessionLog::writeLines(char mark, const std::string& text) {
    // A piece that is only the start of an option command waits for the rest.
    if (fd_ < 0 || text.empty() || writeError_) return;
    const std::string stamp = TimeStamp();
    std::string out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = text.find('\n', from);
        const std::string_view line =
            std::string_view(text).substr(from, end == std::string::npos ? std::string::npos : end - from);
        out += stamp + " " + mark + " " + std::string(line) + "\n";
        if (end == std::string::npos || end + 1 == text.size()) break;
        from = end + 1;
    }
    // One write per line: lines of both directions never interleave inside a line.
    for (std::size_t done = 0; done < out.size();) {
        const ssize_t n = ::write(fd_, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The first failure is kept for the run's end; nothing more is written.
            writeError_ = std::error_code(n < 0 ? errno : ENOSPC, std::generic_category());
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace kvx::link
