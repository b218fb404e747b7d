#include "link/session_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "link/password_command.h"

namespace kvx::link {

namespace {

constexpr unsigned char kIac = 0xFF;
constexpr std::string_view kMask = "********";

struct Name {
    unsigned char code;
    const char* text;
};
constexpr std::array<Name, 7> kCommands{{{240, "SE"}, {250, "SB"}, {251, "WILL"}, {252, "WONT"}, {253, "DO"},
                                         {254, "DONT"}, {255, "IAC"}}};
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

}  // namespace

std::string DescribeTraffic(std::string_view bytes, bool telnet, std::string& pendingOption) {
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (telnet && (byte == kIac || !pendingOption.empty())) {
            pendingOption += c;
            if (pendingOption.size() < 3) continue;
            out += "[IAC " + NameOf(kCommands, static_cast<unsigned char>(pendingOption[1])) + " " +
                   NameOf(kOptions, static_cast<unsigned char>(pendingOption[2])) + "]";
            pendingOption.clear();
            continue;
        }
        AppendByte(out, byte);
        if (byte == '\n') out += '\n';
    }
    return out;
}

SessionLog::~SessionLog() {
    if (fd_ >= 0) ::close(fd_);
}

bool SessionLog::open(const std::filesystem::path& path, std::error_code& error) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd_ < 0) {
        error = std::error_code(errno, std::generic_category());
        return false;
    }
    writeLines('-', "session opened");
    return true;
}

void SessionLog::attach(Link& link) {
    observerId_ = link.addTrafficObserver(
        [this, &link](TrafficDirection direction, std::string_view bytes, bool secret) {
            record(direction, bytes, secret, link.usesTelnet());
        });
}

void SessionLog::detach(Link& link) {
    link.removeTrafficObserver(observerId_);
    observerId_ = 0;
}

void SessionLog::record(TrafficDirection direction, std::string_view bytes, bool secret, bool telnet) {
    std::lock_guard lock(mutex_);
    std::string piece(bytes);
    // The secret is the write without its line end (the login password), or the password a command sets; a
    // device that echoes it shows the same bytes.
    const std::string value(secret ? bytes.substr(0, bytes.find_first_of("\r\n"))
                            : direction == TrafficDirection::Sent ? PasswordInCommand(bytes)
                                                                  : std::string_view());
    if (!value.empty() && std::find(secrets_.begin(), secrets_.end(), value) == secrets_.end())
        secrets_.push_back(value);
    std::string text;
    std::string& pending = pendingOption_[direction == TrafficDirection::Sent ? 0 : 1];
    // Masked pieces are described around the secret so that it never reaches the file.
    std::size_t from = 0;
    for (;;) {
        std::size_t at = std::string::npos, length = 0;
        for (const std::string& value : secrets_) {
            const std::size_t found = piece.find(value, from);
            if (found < at) at = found, length = value.size();
        }
        text += DescribeTraffic(std::string_view(piece).substr(from, at == std::string::npos ? at : at - from),
                                telnet, pending);
        if (at == std::string::npos) break;
        text += kMask;
        from = at + length;
    }
    writeLines(direction == TrafficDirection::Sent ? '>' : '<', text);
}

void SessionLog::writeLines(char mark, const std::string& text) {
    // A piece that is only the start of an option command waits for the rest.
    if (fd_ < 0 || text.empty()) return;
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
    // One write per piece: lines of both directions never interleave inside a line.
    for (std::size_t done = 0; done < out.size();) {
        const ssize_t n = ::write(fd_, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace kvx::link
