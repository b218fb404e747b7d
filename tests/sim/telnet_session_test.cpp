// The telnet server: option offer, two-stage login and its refusals, option commands from the client, one
// client after another, and clients that vanish.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/sim/peer.h"
#include "tests/support/sim_process.h"

namespace kvx::sim::test {
namespace {

using kvx::testing::SimProcess;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// The password as one typed line, ended by the carriage return the server waits for.
const std::string kPasswordLine = std::string(kPassword) + "\r";
// The text a refused password receives before the server hangs up; waitForHangUp collects it.
const std::string kRefusedPassword = "\r\nPassword incorrect\r\n";

TEST(TelnetSession, OffersOptionsAndLogsInInTwoStages) {
    SimProcess sim({"--no-serial", "--device-name", "KVX-907B", "--firmware", "2.31"});
    Peer telnet = Peer::connectTelnet(sim.telnetPort());
    // The server's option offer, kTelnetOffer, arrives ahead of the first prompt.
    EXPECT_EQ(telnet.readUntil("Password: "), std::string(kTelnetOffer) + "Password: ");
    // Five three-byte telnet option replies, each IAC (0xff) followed by DO, WILL, DO, DONT or
    // WONT and an option byte; they must not be taken as part of the password.
    telnet.send("\xff\xfd\x03\xff\xfb\x01\xff\xfd\x03\xff\xfe\x05\xff\xfc\x1f");  // a client's answers

    // The banner follows the first password and runs up to the user prompt.
    const std::string banner = telnet.exchange(kPasswordLine, kUserPrompt);
    EXPECT_THAT(banner, HasSubstr("KVX-907B"));
    EXPECT_THAT(banner, HasSubstr("Telnet Server Version 2.00 \r\n"));
    EXPECT_THAT(banner, HasSubstr("Farmware Version 2.31"));
    EXPECT_THAT(banner, Not(HasSubstr(std::string(kPassword))));  // passwords are not echoed
    EXPECT_LT(banner.size(), 250u);  // the programs look at the first 250 bytes only

    // Typing administrator at the user level asks for the second password.
    EXPECT_EQ(telnet.exchange("administrator\r", "Password: "), "administrator\r\nPassword: ");
    // Only the line end and the prompt come back, because the password itself is never echoed.
    EXPECT_EQ(telnet.exchange(kPasswordLine, kAdminPrompt), "\r\n#");
    EXPECT_EQ(telnet.exchange("show action_mode\r", kAdminPrompt),
              "show action_mode\r\naction_mode: 2\r\n\r\n#");

    // Nine log entries: each option reply is logged as a command of its own in \x escapes,
    // followed by the four typed lines with their \r also written as an escape.
    ASSERT_TRUE(sim.waitForCommands(9, kReplyTimeout));
    EXPECT_EQ(
        sim.receivedCommands(),
        (std::vector<std::string>{"\\xff\\xfd\\x03", "\\xff\\xfb\\x01", "\\xff\\xfd\\x03", "\\xff\\xfe\\x05",
                                  "\\xff\\xfc\\x1f", std::string(kPassword) + "\\r", "administrator\\r",
                                  std::string(kPassword) + "\\r", "show action_mode\\r"}));
}

TEST(TelnetSession, ServerVersionIsPaddedOrCutToThirteenCharacters) {
    const struct {
        const char* version;
        const char* thirteen;
    } cases[] = {{"3.1", "Version 3.1  "}, {"10.25-beta", "Version 10.25"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        SimProcess sim({"--no-serial", "--telnet-version", c.version});
        Peer telnet = Peer::connectTelnet(sim.telnetPort());
        telnet.readUntil("Password: ");
        const std::string banner = telnet.exchange(kPasswordLine, kUserPrompt);
        const auto at = banner.find("Telnet Server ");
        ASSERT_NE(at, std::string::npos);
        // "Telnet Server " is 14 characters, so at + 14 is where the version field starts; the 14
        // characters read there are the 13-character field plus \r, for example "3.1" padded with
        // two spaces to "Version 3.1  " and "10.25-beta" cut to "Version 10.25".
        EXPECT_EQ(banner.substr(at + 14, 14), std::string(c.thirteen) + "\r");
    }
}

TEST(TelnetSession, RefusesEachLoginStage) {
    // Names the login step at which a case must be refused.
    enum class Stage { First, Admin, Second };
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string first;
        std::string second;
        Stage refused;
    } cases[] = {
        {"wrong password", {}, "wrong", "", Stage::First},
        {"another password configured", {"--password", "other"}, std::string(kPassword), "", Stage::First},
        {"--refuse-password first", {"--refuse-password", "first"}, std::string(kPassword), "", Stage::First},
        {"--refuse-password admin", {"--refuse-password", "admin"}, std::string(kPassword), "", Stage::Admin},
        {"--refuse-password second",
         {"--refuse-password", "second"},
         std::string(kPassword),
         std::string(kPassword),
         Stage::Second},
        {"wrong second password", {}, std::string(kPassword), "wrong", Stage::Second},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        // --no-serial is added to each case's own options.
        args.push_back("--no-serial");
        SimProcess sim(args);
        Peer telnet = Peer::connectTelnet(sim.telnetPort());
        telnet.readUntil("Password: ");
        std::string received;
        telnet.send(c.first + "\r");
        // A refused first password ends the connection at once, and kRefusedPassword is all the
        // client receives.
        if (c.refused == Stage::First) {
            EXPECT_TRUE(telnet.waitForHangUp(kReplyTimeout, &received));
            EXPECT_EQ(received, kRefusedPassword);
            continue;
        }
        telnet.readUntil(kUserPrompt);
        // A refused administrator step does not hang up: the session answers with kTelnetError and
        // stays at the user level, as the second identical try shows.
        if (c.refused == Stage::Admin) {
            const std::string refusal = "administrator\r\n" + std::string(kTelnetError) + "\r\n>";
            EXPECT_EQ(telnet.exchange("administrator\r", kUserPrompt), refusal);
            EXPECT_EQ(telnet.exchange("administrator\r", kUserPrompt), refusal);  // still at the user level
            continue;
        }
        // Otherwise the second password is sent, and a refusal there also hangs up with
        // kRefusedPassword.
        telnet.exchange("administrator\r", "Password: ");
        telnet.send(c.second + "\r");
        EXPECT_TRUE(telnet.waitForHangUp(kReplyTimeout, &received));
        EXPECT_EQ(received, kRefusedPassword);
    }
}

TEST(TelnetSession, UserLevelRefusesCommandsOtherThanAdministrator) {
    SimProcess sim({"--no-serial"});
    Peer telnet = Peer::connectTelnet(sim.telnetPort());
    telnet.readUntil("Password: ");
    telnet.exchange(kPasswordLine, kUserPrompt);
    // At the user level every command other than administrator gets kTelnetError, while an empty
    // line gets only the prompt.
    EXPECT_EQ(telnet.exchange("show router\r", kUserPrompt),
              "show router\r\n" + std::string(kTelnetError) + "\r\n>");
    EXPECT_EQ(telnet.exchange("\r", kUserPrompt), "\r\n>");
    std::string received;
    // exit at the user level echoes the line and closes the connection without a prompt.
    telnet.send("exit\r");
    EXPECT_TRUE(telnet.waitForHangUp(kReplyTimeout, &received));
    EXPECT_EQ(received, "exit\r\n");
}

TEST(TelnetSession, OptionCommandsFromTheClientAreNotData) {
    SimProcess sim({"--no-serial"});
    Peer telnet = Peer::connectTelnet(sim.telnetPort());
    telnet.readUntil("Password: ");
    // An option command in the middle of the password and of a command line.
    const std::string password(kPassword);
    // IAC DO 3 is inserted after the fifth character of the password, and the login still succeeds
    // only if the server strips it before comparing.
    telnet.exchange(password.substr(0, 5) + "\xff\xfd\x03" + password.substr(5) + "\r", kUserPrompt);
    telnet.exchange("administrator\r", "Password: ");
    telnet.exchange(kPasswordLine, kAdminPrompt);
    EXPECT_EQ(telnet.exchange("sh\xff\xfb\x01ow action_mode\r", kAdminPrompt),
              "show action_mode\r\naction_mode: 2\r\n\r\n#");
    // Each command at its own length: NOP and GA are two bytes, a subnegotiation runs to IAC SE.
    EXPECT_EQ(telnet.exchange(std::string("\xff\xf1sh\xff\xf9ow\xff\xfa\x1f\x00\x50\xff\xf0 dns\r", 20),
                              kAdminPrompt)
                  .substr(0, 10),
              "show dns\r\n");
    // The log records the stripped option commands as entries of their own, and the command lines
    // without them.
    const auto log = sim.receivedCommands();
    EXPECT_THAT(log, Contains("show action_mode\\r"));
    EXPECT_THAT(log, Contains("\\xff\\xfb\\x01"));
    EXPECT_THAT(log, Contains("\\xff\\xf1"));
    EXPECT_THAT(log, Contains("show dns\\r"));
    EXPECT_THAT(log, Contains(password + "\\r"));
}

TEST(TelnetSession, ExitAtTheAdministratorLevelAnswersThenCloses) {
    SimProcess sim({"--no-serial"});
    Peer telnet = loginAsAdministrator(sim);
    std::string received;
    telnet.send("exit\r");
    EXPECT_TRUE(telnet.waitForHangUp(kReplyTimeout, &received));
    EXPECT_EQ(received, "exit\r\n\r\n>");
    // After the close, the same simulator must accept a new login.
    loginAsAdministrator(sim);  // the server takes the next client
}

TEST(TelnetSession, ServesClientsOneAfterAnother) {
    SimProcess sim({"--no-serial"});
    Peer first = loginAsAdministrator(sim);
    // The connection is accepted into the listen backlog while the first session is still being
    // served.
    Peer second = Peer::connectTelnet(sim.telnetPort());  // waits in the backlog
    // Typed ahead: a server that took the second client now would read this password during the first session.
    second.send(kPasswordLine);
    EXPECT_EQ(first.exchange("show action_mode\r", kAdminPrompt),
              "show action_mode\r\naction_mode: 2\r\n\r\n#");
    // Nothing at all has been sent to the second client while the first session is open.
    EXPECT_EQ(second.takeAvailable(), "");
    std::string farewell;
    first.send("exit\r");
    ASSERT_TRUE(first.waitForHangUp(kReplyTimeout, &farewell));
    EXPECT_EQ(farewell, "exit\r\n\r\n>");

    // Only then is the second client greeted, and its password read after the first session's last line.
    EXPECT_EQ(second.readUntil("Password: "), std::string(kTelnetOffer) + "Password: ");
    second.readUntil(kUserPrompt);
    sim.stop();
    const std::vector<std::string> log = sim.receivedCommands();
    // The first session's passwords come before its exit, so exactly one password after exit shows
    // that the second client's typed-ahead line was read only after the first session ended.
    const auto exitAt = std::find(log.begin(), log.end(), "exit\\r");
    ASSERT_NE(exitAt, log.end());
    EXPECT_EQ(std::count(exitAt, log.end(), std::string(kPassword) + "\\r"), 1) << ::testing::PrintToString(log);
}

TEST(TelnetSession, SurvivesClientsThatVanishMidCommand) {
    // --oversize getdata is used here to make the getdata answer the large one the second client
    // leaves unread.
    SimProcess sim({"--no-serial", "--oversize", "getdata"});
    {
        // Each inner Peer is destroyed at its closing brace, so the client disappears in the
        // middle of its command.
        Peer telnet = loginAsAdministrator(sim);
        telnet.send("show rou");  // half a command line, then gone
    }
    {
        Peer telnet = loginAsAdministrator(sim);
        telnet.send("getdata 1\r");  // a 70,000-byte answer nobody reads
    }
    Peer telnet = loginAsAdministrator(sim);
    EXPECT_EQ(telnet.exchange("show action_mode\r", kAdminPrompt),
              "show action_mode\r\naction_mode: 2\r\n\r\n#");
    // The half line had no line end, so it must never be logged as a command.
    EXPECT_THAT(sim.receivedCommands(), Not(Contains(HasSubstr("show rou"))));
}

}  // namespace
}  // namespace kvx::sim::test
