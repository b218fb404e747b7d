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

// The first command with the prefix is carried out and answered with a hang-up; the next connection finds it
// done, and the prefix is spent.
TEST(FaultOptions, HangUpAfterACommandThatWasCarriedOut) {
    SimProcess sim({"--no-serial", "--hang-up-after", "router name"});
    {
        Peer telnet = loginAsAdministrator(sim);
        std::string received;
        telnet.send("router name gone\r");
        EXPECT_TRUE(telnet.waitForHangUp(kReplyTimeout, &received));
        EXPECT_EQ(received, "");
    }
    Peer telnet = loginAsAdministrator(sim);
    EXPECT_THAT(telnet.exchange("show router\r", kAdminPrompt), HasSubstr("name: gone\r\n"));
    EXPECT_EQ(telnet.exchange("router name again\r", kAdminPrompt), "router name again\r\n\r\n#");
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

// How an answer is delivered: the bytes each delivery option gives a command, and the next command's answer
// untouched behind them.
TEST(FaultOptions, DeliveryOptionsShapeTheAnswerBytes) {
    const std::string set = "router name faulty\r\n\r\n#";  // echo, no body, the prompt
    const struct {
        std::vector<std::string> options;
        std::string answer;      // what "router name faulty\r" gets
        std::string nextEcho;    // how "show action_mode\r" is echoed
    } cases[] = {
        {{"--stray-prompt", "router name"}, "\r\n#" + set, "show action_mode\r\n"},
        {{"--duplicate", "router name"}, set + set, "show action_mode\r\n"},
        {{"--echo", "cr"}, "router name faulty\r\r\n\r\n#", "show action_mode\r\r\n"},
        {{"--echo", "cr-lf"}, set, "show action_mode\r\n"},
        {{"--slow", "router name=1000"}, set, "show action_mode\r\n"},
        {{"--late", "router name=50"}, set, "show action_mode\r\n"},
        {{"--notice", "router name=notice: "}, "notice: " + set, "show action_mode\r\n"},
        {{"--error-after-cr", "router name"},
         "router name faulty\r" + std::string(kTelnetError) + "\r\n\r\n#",
         "show action_mode\r\n"},
        {{"--stray-prompt", "router", "--duplicate", "router", "--echo", "cr"},
         "\r\n#router name faulty\r\r\n\r\n#router name faulty\r\r\n\r\n#", "show action_mode\r\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.front() + " " + c.options[1]);
        std::vector<std::string> args{"--no-serial"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        SimProcess sim(args);
        Peer telnet = loginAsAdministrator(sim);
        telnet.send("router name faulty\r");
        std::string answer = telnet.exchange("show action_mode\r", c.nextEcho);
        answer.resize(answer.size() - c.nextEcho.size());
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(telnet.readUntil(kAdminPrompt), "action_mode: 2\r\n\r\n#");
    }
}

TEST(FaultOptions, EchoEndingInCrOnTheSerialConsole) {
    SimProcess sim({"--no-telnet", "--echo", "cr"});
    Peer serial = Peer::openSerial(sim.serialPath());
    EXPECT_EQ(serial.exchange("ati\r", kOk), "ati\r\r\nKVX-907\r\n\r\nOK\r\n");
    EXPECT_EQ(serial.exchange("ATT1\r", kSerialPrompt), "ATT1\r\r\n\r\n# ");
    EXPECT_EQ(serial.exchange("show action_mode\r", kSerialPrompt), "show action_mode\r\r\naction_mode: 2\r\n\r\n# ");
}

// A late answer holds back everything behind it, as a device busy with the command does; the command itself is
// carried out at once, and only the first command with the prefix is late.
TEST(FaultOptions, LateAnswerHoldsBackWhatFollowsItOnce) {
    constexpr auto kLate = std::chrono::milliseconds(400);
    SimProcess sim({"--no-serial", "--late", "router name=400"});
    Peer telnet = loginAsAdministrator(sim);
    const auto start = std::chrono::steady_clock::now();
    telnet.send("router name late\r");
    telnet.send("show router\r");
    EXPECT_EQ(telnet.takeAvailable(), "");
    EXPECT_EQ(telnet.readUntil(kAdminPrompt), "router name late\r\n\r\n#");
    EXPECT_GE(std::chrono::steady_clock::now() - start, kLate);
    EXPECT_TRUE(telnet.readUntil(kAdminPrompt).starts_with("show router\r\nname: late\r\n"));

    const auto again = std::chrono::steady_clock::now();
    EXPECT_EQ(telnet.exchange("router name again\r", kAdminPrompt), "router name again\r\n\r\n#");
    EXPECT_LT(std::chrono::steady_clock::now() - again, kLate);
}

TEST(FaultOptions, SlowAnswerTakesItsDelayForEveryByteOfThatCommandOnly) {
    SimProcess sim({"--no-serial", "--slow", "show action=3000"});
    Peer telnet = loginAsAdministrator(sim);
    const auto start = std::chrono::steady_clock::now();
    const std::string reply = telnet.exchange("show action_mode\r", "\r\n\r\n#");
    EXPECT_EQ(reply, "show action_mode\r\naction_mode: 2\r\n\r\n#");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::microseconds(3000) * reply.size());
}

TEST(FaultOptions, MalformedPrefixAmountsAreRefused) {
    for (const char* bad : {"router", "=5", "router=", "router=-1", "router=5ms", "router=99999999999"}) {
        for (const char* option : {"--late", "--slow"}) {
            SCOPED_TRACE(std::string(option) + " " + bad);
            EXPECT_THROW(SimProcess({"--no-serial", option, bad}), std::runtime_error);
        }
    }
    EXPECT_THROW(SimProcess({"--no-serial", "--echo", "lf"}), std::runtime_error);
}

}  // namespace
}  // namespace kvx::sim::test
