// Fault injection: each fault option on a command prefix, delayed bytes, and hang-ups after a number of
// lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/sim/peer.h"
#include "tests/support/sim_process.h"

namespace kvx::sim::test {
namespace {

using kvx::testing::SimProcess;
using ::testing::HasSubstr;

constexpr std::size_t kOversizeBytes = 70000;

// What a faulty command gets up to the next command's echo, the oversize text checked by its shape.
struct FaultyAnswer {
    bool echoed;        // the command's echo first
    std::string after;  // what follows the echo
};

// Sends `command`, then a show command whose echo marks the end of whatever the faulty one got; checks that
// answer and returns what "show router" then printed.
void ExpectFaultyAnswer(Peer& telnet, const std::string& command, const char* option, const FaultyAnswer& expected) {
    SCOPED_TRACE(command);
    const std::string echo = command + "\r\n";
    telnet.send(command + "\r");
    std::string answer = telnet.exchange("show router\r", "show router\r\n");
    answer.resize(answer.size() - std::string("show router\r\n").size());
    if (std::string(option) == "--oversize") {
        ASSERT_EQ(answer.size(), echo.size() + kOversizeBytes + kAdminPrompt.size());
        EXPECT_TRUE(answer.starts_with(echo));
        EXPECT_TRUE(answer.ends_with("\r\n\r\n#"));
        EXPECT_EQ(answer.find(kTelnetError), std::string::npos);
    } else {
        EXPECT_EQ(answer, (expected.echoed ? echo : "") + expected.after);
    }
}

TEST(FaultOptions, EachPrefixOptionShapesTheAnswerAndDecidesWhetherTheCommandRuns) {
    const std::string error(kTelnetError);
    const struct {
        const char* option;
        FaultyAnswer answer;  // what a command with the prefix gets
        bool carriedOut;
    } cases[] = {
        {"--silent", {false, ""}, false},
        {"--error", {true, error + "\r\n#"}, false},
        {"--error-only", {true, error}, false},
        {"--no-prompt", {true, ""}, true},
        {"--oversize", {true, ""}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        SimProcess sim({"--no-serial", c.option, "router name", c.option, "timeout"});
        Peer telnet = loginAsAdministrator(sim);
        ExpectFaultyAnswer(telnet, "router name faulty", c.option, c.answer);
        const std::string router = telnet.readUntil(kAdminPrompt);
        EXPECT_EQ(router.starts_with("name: faulty\r\n"), c.carriedOut) << router;

        // The option may be repeated (the second prefix is faulty too, in the same way); other commands are
        // answered normally.
        ExpectFaultyAnswer(telnet, "timeout enable", c.option, c.answer);
        telnet.readUntil(kAdminPrompt);
        EXPECT_EQ(telnet.exchange("show action_mode\r", kAdminPrompt), "show action_mode\r\naction_mode: 2\r\n\r\n#");
    }
}

TEST(FaultOptions, DelaysEveryByteSent) {
    constexpr auto kDelay = std::chrono::milliseconds(5);
    SimProcess sim({"--no-telnet", "--byte-delay-us", "5000"});
    Peer serial = Peer::openSerial(sim.serialPath());
    const auto start = std::chrono::steady_clock::now();
    const std::string reply = serial.exchange("ati\r", kOk);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(reply, "ati\r\nKVX-907\r\n\r\nOK\r\n");
    EXPECT_GE(elapsed, kDelay * reply.size());
}

TEST(FaultOptions, TelnetHangsUpOnTheNthLineOfEachConnection) {
    SimProcess sim({"--no-serial", "--drop-after", "4"});
    for (int connection = 0; connection < 2; ++connection) {
        Peer telnet = loginAsAdministrator(sim);  // three lines
        std::string received;
        telnet.send("show router\r");
        EXPECT_TRUE(telnet.waitForHangUp(kReplyTimeout, &received));
        EXPECT_EQ(received, "");
    }
    EXPECT_EQ(sim.receivedCommands().back(), "show router\\r");
}

TEST(FaultOptions, SerialHangsUpForGoodOnTheNthLine) {
    SimProcess sim({"--drop-after", "2"});
    Peer serial = Peer::openSerial(sim.serialPath());
    EXPECT_EQ(serial.exchange("ati\r", kOk), "ati\r\nKVX-907\r\n\r\nOK\r\n");
    std::string received;
    serial.send("ATT1\r");
    EXPECT_TRUE(serial.waitForHangUp(kReplyTimeout, &received));
    EXPECT_EQ(received, "");
    // The simulator itself goes on (the greeting costs no line).
    Peer telnet = Peer::connectTelnet(sim.telnetPort());
    EXPECT_EQ(telnet.readUntil("Password: "), std::string(kTelnetOffer) + "Password: ");
}

}  // namespace
}  // namespace kvx::sim::test
