// Telnet option handling and the administrator login, against a scripted peer on a loopback socket.
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "link/expect_code.h"
#include "link_fixtures.h"
#include "tests/support/reserved_port.h"

namespace kvx::testing {
namespace {

using namespace std::chrono_literals;

std::string Triple(unsigned char command, unsigned char option) {
    return std::string{static_cast<char>(0xFF), static_cast<char>(command), static_cast<char>(option)};
}
constexpr unsigned char WILL = 0xFB, WONT = 0xFC, DO = 0xFD, DONT = 0xFE;

class TelnetSession : public ::testing::Test {
protected:
    void SetUp() override {
        link.setRetryCount(1);
        link.setUsesTelnet(true);
        link.loginSettings().deviceName = "KVX-907";
        link.loginSettings().promptTimeout = 3s;
    }
    std::future<int> login() {
        auto result = std::async(std::launch::async, [this] { return link.WaitForLogin(listener.address()); });
        peer = listener.accept();
        return result;
    }
    // A login under way, its stage (0 first password, 1 "administrator", 2 second password) just received.
    std::future<int> loginUpTo(int stage) {
        const std::string password = std::string(link::kBuiltInPassword) + "\r";
        auto result = login();
        peer.write("Password: ");
        peer.readUntil(password);
        if (stage > 0) {
            peer.write(kGreeting);
            peer.readUntil("administrator\r");
        }
        if (stage > 1) {
            peer.write("\r\nPassword: ");
            peer.readUntil(password);
        }
        return result;
    }
    TcpListener listener;
    PeerEnd peer;
    link::Link link;
};

TEST_F(TelnetSession, OptionOfferIsAnsweredAndLoginCompletes) {
    auto result = login();
    peer.write(Triple(WILL, 3) + Triple(DO, 1) + Triple(WILL, 3));
    EXPECT_EQ(peer.readUntil(Triple(DO, 3) + Triple(WILL, 1) + Triple(DO, 3)), Triple(DO, 3) + Triple(WILL, 1) + Triple(DO, 3));
    PlayLogin(peer);
    EXPECT_EQ(result.get(), 1);
    EXPECT_EQ(link.echoState(), 3);
    EXPECT_EQ(link.loginResult(), link::kLoginDone);
    EXPECT_EQ(link.telnetServerVersion(), "Version 2.00 ");
    EXPECT_EQ(link.telnetFirmwareVersion(), "") << "only kept when asked for";
}

// The options and "Password: " arrive in one write: the device must receive the answers to the options before
// the password, as the bytes arrived, however the threads are scheduled. Run many times with the machine kept
// busy, so that a waiting thread woken early would get its chance to overtake.
TEST_F(TelnetSession, OptionAnswersAlwaysPrecedeThePassword) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> busy;
    for (int i = 0; i < 4; ++i)
        busy.emplace_back([&stop] {
            std::atomic<unsigned long> spin{0};
            while (!stop.load(std::memory_order_relaxed)) spin.fetch_add(1, std::memory_order_relaxed);
        });
    const std::string answers = Triple(DO, 3) + Triple(WILL, 1) + Triple(DO, 3);
    const std::string password = std::string(link::kBuiltInPassword) + "\r";
    int inOrder = 0;
    constexpr int kLogins = 150;
    for (int i = 0; i < kLogins; ++i) {
        auto result = login();
        peer.write(Triple(WILL, 3) + Triple(DO, 1) + Triple(WILL, 3) + "Password: ");
        const std::string received = peer.readUntil(password);
        if (received == answers + password) ++inOrder;
        else ADD_FAILURE() << "login " << i << " sent " << ::testing::PrintToString(received);
        peer.close();  // the login then fails at once; only the order was to be seen
        result.get();
    }
    stop = true;
    for (auto& thread : busy) thread.join();
    EXPECT_EQ(inOrder, kLogins);
}

TEST_F(TelnetSession, FixedOptionAnswers) {
    struct Case {
        unsigned char command, option;
        std::string answer;
    } const cases[] = {
        {WILL, 1, Triple(DO, 1)},   {WILL, 5, Triple(DONT, 5)},  {WONT, 34, Triple(DONT, 34)},
        {DO, 31, Triple(WONT, 31)}, {DO, 33, Triple(WONT, 33)},  {DONT, 1, Triple(WONT, 1)},
        {DO, 1, ""},  // echo asked before suppress-go-ahead was agreed: not answered
        {DO, 24, ""}, // an option nobody handles
    };
    auto result = login();
    for (const auto& c : cases) {
        // A marker option after each triple: its answer follows the triple's answer, if there is one, so the
        // bytes up to the marker's answer are exactly the triple's answer.
        peer.write(Triple(c.command, c.option) + "x" + Triple(DO, 31));
        const std::string expected = c.answer + Triple(WONT, 31);
        EXPECT_EQ(peer.readUntil(expected), expected) << int(c.command) << "/" << int(c.option);
    }
    EXPECT_EQ(link.echoState(), 0);
    PlayLogin(peer);
    EXPECT_EQ(result.get(), 1);
}

TEST_F(TelnetSession, DoubledIacIsConsumedAsATriple) {
    auto result = login();
    // IAC IAC 'P' swallows the "P", so this "Password: " is not seen; the next one is.
    peer.write("\xFF\xFFPassword: ");
    peer.write(Triple(DO, 31));
    peer.readUntil(Triple(WONT, 31));
    PlayLogin(peer);
    EXPECT_EQ(result.get(), 1);
}

TEST_F(TelnetSession, FirmwareTextIsKeptWhenAsked) {
    link.loginSettings().captureFirmware = true;
    link.loginSettings().firmwareLength = 12;
    auto result = login();
    PlayLogin(peer);
    EXPECT_EQ(result.get(), 1);
    EXPECT_EQ(link.telnetFirmwareVersion(), "Version 1.05");
}

TEST_F(TelnetSession, AnotherDeviceAnswering) {
    std::vector<std::string> log;
    link.setEventLog([&](std::string_view line) { log.emplace_back(line); });
    auto result = login();
    peer.write("Password: ");
    peer.readUntil(std::string(link::kBuiltInPassword) + "\r");
    peer.write("\r\nOTHER-100\r\nTelnet Server Version 2.00\r\n>");
    EXPECT_EQ(result.get(), -2);
    EXPECT_EQ(peer.readFor(100ms), "") << "no administrator command after the wrong device";
    EXPECT_EQ(log, (std::vector<std::string>{"connect ok\r\n", "Check ERROR\r\n"}));
}

TEST_F(TelnetSession, EachRefusedStage) {
    for (int stage = 0; stage < 3; ++stage) {
        auto result = loginUpTo(stage);
        peer.write("\r\nLogin incorrect\r\n");
        peer.close();  // the device hangs up: the step ends at once instead of after its time-out
        EXPECT_EQ(result.get(), -3) << "stage " << stage;
        EXPECT_EQ(link.loginResult(), link::kLoginRefused);
        link.TelnetClose();
    }
}

// A device that hangs up at a login stage without a word refused nothing: the login has no answer (-1) and
// its fault names the lost line, whichever stage it was.
TEST_F(TelnetSession, AHangUpAtEachStageIsNoRefusal) {
    for (int stage = 0; stage < 3; ++stage) {
        auto result = loginUpTo(stage);
        peer.close();
        EXPECT_EQ(result.get(), -1) << "stage " << stage;
        EXPECT_NE(link.loginResult(), link::kLoginRefused);
        EXPECT_EQ(link.fault().kind, link::FaultKind::Lost) << link.fault().cause;
        EXPECT_NE(link.fault().cause.find("closed the connection during the login"), std::string::npos);
        link.TelnetClose();
    }
}

TEST_F(TelnetSession, NoLoginWithoutTheExactPrompt) {
    link.loginSettings().promptTimeout = 300ms;
    auto result = login();
    peer.write("Password:");  // without the space
    EXPECT_EQ(result.get(), -1);
    EXPECT_EQ(link.loginResult(), link::kLoginTimedOut);
}

TEST(TelnetLogin, RefusedConnectionAndBadAddress) {
    link::Link link;
    const ReservedPort closed = ReservedPort::closed();
    EXPECT_EQ(link.WaitForLogin(closed.address()), -1);
    EXPECT_EQ(link.WaitForLogin("device.example"), -1) << "host names are not resolved";
    EXPECT_EQ(link.WaitForLogin("127.0.0.1:99999"), -1);
    EXPECT_EQ(link.TelnetClose(), 1);
}

TEST_F(TelnetLinkTest, PasswordInALaterReplyStartsNoSecondLogin) {
    auto result = start([&] { return link.SendCommand("show router\r", 2000, link::kExpectPrompt); });
    peer.readUntil("show router\r");
    peer.write("show router\r\nadmin_password: Password: \r\n#");
    EXPECT_EQ(result.get(), 1);
    peer.write("Password: ");
    EXPECT_EQ(peer.readFor(100ms), "");
    EXPECT_EQ(link.loginResult(), link::kLoginDone);
}

// The last lines written (the close's "timeout enable", the logout's "exit") reach a device that is still
// sending: the link half-closes and reads to the end instead of resetting the connection, so the device
// reads every line and then the end of the connection, and the link closes once the device has.
TEST_F(TelnetLinkTest, CloseLetsTheDeviceReadEveryLineWritten) {
    ASSERT_GT(link.TelnetSend("timeout enable\r"), 0);
    ASSERT_GT(link.TelnetSend("exit\r"), 0);
    peer.write(std::string(64 * 1024, 'x'));  // the device is still answering an earlier command
    auto closing = start([&] { return link.TelnetClose(); });
    EXPECT_EQ(peer.readUntil("exit\r"), "timeout enable\rexit\r");
    pollfd ready{peer.fd(), POLLIN, 0};
    ASSERT_EQ(::poll(&ready, 1, 5000), 1);
    char byte = 0;
    const ssize_t n = ::recv(peer.fd(), &byte, 1, 0);
    EXPECT_EQ(n, 0) << "the end of the connection, not a reset: " << std::strerror(errno);
    peer.write("\r\n>");  // the answer to "exit", which the link reads before it closes
    peer.close();
    EXPECT_EQ(closing.get(), 1);
}

TEST_F(TelnetLinkTest, RandomBytesAndHalfOptionsNeverCrash) {
    std::mt19937 random(907);
    std::string noise(200000, '\0');
    for (auto& byte : noise) byte = static_cast<char>(random() & 0xFF);
    auto result = start([&] { return link.TelnetCommand("noise\r", 300, link::kTelnetWriteOk); });
    peer.readUntil("noise\r");
    peer.write(noise);
    peer.write("\xFF\xFD");  // half an option at the end
    result.get();
    peer.readFor(50ms);  // option answers the noise provoked
    // The session still works afterwards: the half option swallows the next byte, "x".
    auto next = start([&] { return link.TelnetCommand("after\r", 5000, link::kTelnetAnyPrompt); });
    peer.readUntil("after\r");
    peer.write("x\r\n#");
    EXPECT_EQ(next.get(), link::kResultOk);
}

}  // namespace
}  // namespace kvx::testing
