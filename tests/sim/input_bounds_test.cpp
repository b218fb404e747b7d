// kvx-sim bounds what it holds for a peer: a line that never ends, and answers that the peer never reads.
// Both are shown by what the simulator took in (the line it logged, the commands it read while answers queued
// up), and by it still answering afterwards.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "tests/sim/peer.h"
#include "tests/support/sim_process.h"

namespace kvx::sim::test {
namespace {

using kvx::testing::SimProcess;

int ConnectLoopback(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<unsigned short>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads and drops what arrives until `marker` has been seen (or the deadline); a socket or a terminal. The
// number of bytes read up to the marker's end goes to `count`.
bool ReadPast(int fd, std::string_view marker, std::chrono::milliseconds timeout, std::size_t* count = nullptr) {
    std::string seen;
    std::size_t dropped = 0;  // bytes read before `seen`
    const auto end = std::chrono::steady_clock::now() + timeout;
    char buffer[65536];
    while (std::chrono::steady_clock::now() < end) {
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, 50) <= 0) continue;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return false;
        if (n < 0) continue;
        seen.append(buffer, static_cast<std::size_t>(n));
        if (const std::size_t at = seen.find(marker); at != std::string::npos) {
            if (count) *count = dropped + at + marker.size();
            return true;
        }
        if (seen.size() > marker.size()) {
            dropped += seen.size() - marker.size();
            seen.erase(0, seen.size() - marker.size());
        }
    }
    return false;
}

// Writes what `fd` (a socket or a non-blocking terminal) takes of `bytes` within `window`; how much it took.
std::size_t Offer(int fd, std::string_view bytes, std::chrono::milliseconds window) {
    std::size_t written = 0;
    const auto end = std::chrono::steady_clock::now() + window;
    while (written < bytes.size() && std::chrono::steady_clock::now() < end) {
        pollfd writable{fd, POLLOUT, 0};
        if (::poll(&writable, 1, 50) <= 0) continue;
        const char* data = bytes.data() + written;
        const std::size_t size = bytes.size() - written;
        ssize_t n = ::send(fd, data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n < 0 && errno == ENOTSOCK) n = ::write(fd, data, size);
        if (n > 0) written += static_cast<std::size_t>(n);
    }
    return written;
}

// Logs in as administrator over a raw socket.
void Login(int fd) {
    ASSERT_TRUE(ReadPast(fd, "Password: ", kReplyTimeout));
    const std::string password = std::string(kPassword) + "\r";
    ASSERT_EQ(::send(fd, password.data(), password.size(), MSG_NOSIGNAL), static_cast<ssize_t>(password.size()));
    ASSERT_TRUE(ReadPast(fd, "\r\n>", kReplyTimeout));
    const std::string admin = "administrator\r";
    ASSERT_EQ(::send(fd, admin.data(), admin.size(), MSG_NOSIGNAL), static_cast<ssize_t>(admin.size()));
    ASSERT_TRUE(ReadPast(fd, "Password: ", kReplyTimeout));
    ASSERT_EQ(::send(fd, password.data(), password.size(), MSG_NOSIGNAL), static_cast<ssize_t>(password.size()));
    ASSERT_TRUE(ReadPast(fd, "\r\n#", kReplyTimeout));
}

class InputBoundsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fd = ConnectLoopback(sim.telnetPort());
        ASSERT_GE(fd, 0);
        Login(fd);
    }
    void TearDown() override {
        if (fd >= 0) ::close(fd);
    }
    std::size_t offer(std::string_view bytes, std::chrono::milliseconds window) { return Offer(fd, bytes, window); }

    SimProcess sim{{"--no-serial"}};
    int fd = -1;
};

TEST_F(InputBoundsTest, LineWithoutCarriageReturnIsHeldOnlyUpToItsCap) {
    const std::string chunk(1 << 20, 'x');
    std::size_t sent = 0;
    for (int i = 0; i < 64; ++i) sent += offer(chunk, std::chrono::seconds(10));
    EXPECT_EQ(sent, 64u << 20);  // the simulator keeps reading: 64 MB go through

    // The overlong line is refused (error word and prompt, no echo) when it ends; the next command is answered
    // as usual.
    // (The simulator may still be working through what the connection buffered: it gets time for that.)
    ASSERT_EQ(offer("\rshow router\r", std::chrono::seconds(5)), 13u);
    EXPECT_TRUE(ReadPast(fd, std::string(kTelnetError) + "\r\n#show router\r\nname: ", std::chrono::seconds(60)));
    // What it held of the line is what it logged: the first 4096 bytes, not the 64 MB.
    sim.stop();
    const std::vector<std::string> log = sim.receivedCommands();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], std::string(4096, 'x') + "\\r");
    EXPECT_EQ(log.back(), "show router\\r");
}

// Over the serial console, whose pseudo-terminal holds only a little: a peer that sends commands and never
// reads their answers makes the simulator stop reading once its queue of answers is full (1 MiB), instead of
// growing.
TEST(InputBounds, AnswersNeverReadStopTheReadingInsteadOfGrowing) {
    constexpr std::size_t kQueueLimit = 1024 * 1024;  // the answers the simulator queues before it stops reading
    constexpr std::size_t kReadPerPass = 64 * 1024;   // what it reads at most before it looks at its queue again
    SimProcess sim({"--no-telnet"});
    const int fd = ::open(sim.serialPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    termios raw{};
    ASSERT_EQ(::tcgetattr(fd, &raw), 0);
    ::cfmakeraw(&raw);
    ASSERT_EQ(::tcsetattr(fd, TCSANOW, &raw), 0);
    ASSERT_EQ(::write(fd, "ATT1\r", 5), 5);
    ASSERT_TRUE(ReadPast(fd, "\r\n# ", kReplyTimeout));
    // The size of one answer.
    const std::string command = "show router\r";
    ASSERT_EQ(Offer(fd, command, kReplyTimeout), command.size());
    std::size_t answerBytes = 0;
    ASSERT_TRUE(ReadPast(fd, "\r\n# ", kReplyTimeout, &answerBytes));

    constexpr std::size_t kCommands = 20000;
    std::string commands;
    for (std::size_t i = 0; i < kCommands; ++i) commands += command;
    // Every command taken in is answered into the queue, and the terminal holds little of what was answered:
    // the commands taken in stay within what fills the queue, one more read and the terminal's buffer.
    const std::size_t keptAtMost = kQueueLimit + (kReadPerPass / command.size() + 1) * answerBytes + kReadPerPass;
    ASSERT_GT(kCommands * answerBytes, keptAtMost + keptAtMost / 2) << "too few commands to tell a bounded queue";

    // The simulator stops reading once its queue of unread answers is full; the writer is held back.
    const std::size_t sent = Offer(fd, commands, std::chrono::seconds(3));
    EXPECT_LT(sent, commands.size());
    // (It has stopped: no command of those sent is still on its way into the log.)
    const std::vector<std::string> log = sim.receivedCommands();
    const auto taken = static_cast<std::size_t>(std::count(log.begin(), log.end(), "show router\\r")) - 1;
    EXPECT_LE(taken * answerBytes, keptAtMost) << taken << " commands of " << answerBytes << " answer bytes";

    // Reading the answers lets the rest through, and every command is answered in the end.
    const std::string rest = commands.substr(sent) + "show date\r";
    std::size_t restSent = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    char buffer[65536];
    std::string tail;
    bool sawLast = false;
    while (std::chrono::steady_clock::now() < end && !sawLast) {
        if (restSent < rest.size())
            restSent += Offer(fd, std::string_view(rest).substr(restSent), std::chrono::milliseconds(5));
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, 5) <= 0) continue;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) continue;
        tail.append(buffer, static_cast<std::size_t>(n));
        sawLast = tail.find("show date\r\n") != std::string::npos;
        if (tail.size() > 64) tail.erase(0, tail.size() - 64);
    }
    EXPECT_EQ(restSent, rest.size());
    EXPECT_TRUE(sawLast);
    ::close(fd);
}

}  // namespace
}  // namespace kvx::sim::test
