// A raw peer of kvx-sim for its tests: the pty slave opened in raw mode, or a plain TCP socket. It uses
// nothing of the link library, so the simulator is checked byte for byte on its own.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "tests/support/sim_process.h"

namespace kvx::sim::test {

using namespace std::chrono_literals;

inline constexpr auto kReplyTimeout = 5000ms;

inline constexpr std::string_view kOk = "\r\nOK\r\n";
inline constexpr std::string_view kSerialPrompt = "\r\n# ";
inline constexpr std::string_view kAdminPrompt = "\r\n#";
inline constexpr std::string_view kUserPrompt = "\r\n>";
inline constexpr std::string_view kTelnetError = "\x83\x47\x83\x89\x81\x5b";  // エラー in CP932
inline constexpr std::string_view kPassword = "k4r8v2q6z1x7c3n9b5m0j6h2g8f4d1tw";
inline constexpr std::string_view kTelnetOffer =
    "\xff\xfb\x03\xff\xfd\x01\xff\xfb\x03\xff\xfb\x05\xff\xfd\x1f";

class Peer {
  public:
    static Peer openSerial(const std::string& path);
    static Peer connectTelnet(int port);

    Peer(Peer&& other) noexcept;
    Peer& operator=(Peer&& other) = delete;
    ~Peer();

    void send(std::string_view bytes);

    // Everything received up to and including the first `marker`; later bytes stay for the next read. When
    // the marker has not arrived by the deadline, or the connection ended first, the test fails and whatever
    // did arrive is returned.
    std::string readUntil(std::string_view marker, std::chrono::milliseconds timeout = kReplyTimeout);

    // send(), then readUntil().
    std::string exchange(std::string_view line, std::string_view marker,
                         std::chrono::milliseconds timeout = kReplyTimeout);

    // True when the simulator hangs up within the timeout; what arrived before goes to `received`.
    bool waitForHangUp(std::chrono::milliseconds timeout = kReplyTimeout, std::string* received = nullptr);

    // The bytes that have arrived so far, without waiting for more.
    std::string takeAvailable();

    void close();

  private:
    explicit Peer(int fd) : fd_(fd) {}
    // One read, waiting at most `timeout`; false when nothing more will come (hang-up) or nothing came in
    // time.
    bool receive(std::chrono::milliseconds timeout);

    int fd_ = -1;
    bool hungUp_ = false;
    std::string buffer_;
};

// A telnet connection logged in up to the administrator prompt (the test fails if the login does not go
// through).
Peer loginAsAdministrator(const kvx::testing::SimProcess& sim);

// A serial connection switched into the command interface with "ATT1".
Peer openCommandConsole(const kvx::testing::SimProcess& sim);

// The router name "show router" reports on a console whose prompt is `prompt` ("<no name>" when it reports
// none).
std::string routerName(Peer& console, std::string_view prompt = kAdminPrompt);

}  // namespace kvx::sim::test
