// The maintenance commands of the simulated device: the two restarts, the clock ("date", "time" and their
// show commands) and the clock settings ("show daytime", "daytime ...").
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/deadline.h"
#include "tests/sim/peer.h"
#include "tests/support/sim_process.h"

namespace kvx::sim::test {
namespace {

using kvx::testing::SimProcess;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The exact reply to a refused command: its echo, the error text and the prompt, with nothing
// else.
std::string refusedAnswer(const std::string& command) {
    return command + "\r\n" + std::string(kTelnetError) + "\r\n#";
}

std::string acceptedAnswer(const std::string& command) { return command + "\r\n\r\n#"; }

// One exchange's value after "KEY: " (up to the line end).
std::string shownValue(Peer& telnet, const std::string& command, const std::string& key) {
    // The key is matched with a following space, so callers pass it with its colon; for "show
    // date\r\nDATE: 2031/02/28 Fri\r\n..." and key "DATE:" the result is "2031/02/28 Fri", and a
    // missing key yields "<no DATE:>" so a failed expectation shows what was absent.
    const std::string reply = telnet.exchange(command + "\r", kAdminPrompt);
    const auto at = reply.find(key + " ");
    if (at == std::string::npos) return "<no " + key + ">";
    const auto begin = at + key.size() + 1;
    return reply.substr(begin, reply.find('\r', begin) - begin);
}

struct RestartCase {
    const char* command;
    const char* nameAfter;  // the router name after the restart
    const char* itemAfter;  // how getdata 1's first item starts after the restart
};

class RestartTest : public ::testing::TestWithParam<RestartCase> {};

// The name "committed" and the getdata item are saved, then the name becomes "pending" without
// saving: restart all must come back with the factory name and item, restart part with the saved
// ones and without the unsaved change.
TEST_P(RestartTest, AnswersThenRestartsWithTheMemoryItKeeps) {
    const RestartCase& c = GetParam();
    SimProcess sim({"--no-serial"});
    {
        Peer telnet = loginAsAdministrator(sim);
        telnet.exchange("router name committed\r", kAdminPrompt);
        telnet.exchange("putdata 1 1 kept\r", kAdminPrompt);
        telnet.exchange("savedata\r", kAdminPrompt);
        telnet.exchange("router name pending\r", kAdminPrompt);

        std::string received;
        telnet.send(std::string(c.command) + "\r");
        // The command goes out without waiting for a prompt because the simulator hangs up; the
        // bytes before the hang-up must be the echo and "Restart OK" only.
        EXPECT_TRUE(telnet.waitForHangUp(kReplyTimeout, &received));
        EXPECT_EQ(received, std::string(c.command) + "\r\n\r\nRestart OK");
    }
    Peer telnet = loginAsAdministrator(sim);
    EXPECT_EQ(routerName(telnet, kAdminPrompt), c.nameAfter);
    EXPECT_THAT(telnet.exchange("getdata 1\r", kAdminPrompt),
                HasSubstr("getdata 1\r\n " + std::string(c.itemAfter)));
    // What the restart left is also what a revert comes back to.
    telnet.exchange("savedata cancel\r", kAdminPrompt);
    EXPECT_EQ(routerName(telnet, kAdminPrompt), c.nameAfter);
}

// The third argument names the two instances All and Part by their index instead of the default
// numeric suffixes.
INSTANTIATE_TEST_SUITE_P(MaintenanceCommands, RestartTest,
                         ::testing::Values(RestartCase{"restart all", "kvx907", "router 1-12=kvx907;"},
                                           RestartCase{"restart part", "committed", "kept"}),
                         [](const auto& info) { return info.index == 0 ? "All" : "Part"; });

// After a restart the serial line answers AT with OK again, so ATT1 is needed once more to reach
// the command prompt.
TEST(MaintenanceCommands, SerialConsoleIsBackInAtModeAfterARestart) {
    SimProcess sim({"--no-telnet"});
    Peer serial = openCommandConsole(sim);
    EXPECT_EQ(serial.exchange("restart part\r", "Restart OK"), "restart part\r\n\r\nRestart OK");
    EXPECT_EQ(serial.exchange("AT\r", kOk), "AT\r\n" + std::string(kOk));
    EXPECT_EQ(serial.exchange("ATT1\r", kSerialPrompt), "ATT1\r\n" + std::string(kSerialPrompt));
    EXPECT_EQ(routerName(serial, kSerialPrompt), "kvx907");
}

TEST(MaintenanceCommands, ClockTakesDateAndTimeAndKeepsRunning) {
    SimProcess sim({"--no-serial"});
    Peer telnet = loginAsAdministrator(sim);
    EXPECT_EQ(telnet.exchange("date 2031/02/28\r", kAdminPrompt), acceptedAnswer("date 2031/02/28"));
    EXPECT_EQ(telnet.exchange("time 23:59:59\r", kAdminPrompt), acceptedAnswer("time 23:59:59"));
    // One second before the month ends: a running clock shows the next day's first seconds within a few
    // seconds, a stopped one never does.
    const std::string setDate = shownValue(telnet, "show date", "DATE:");
    // Only one second separates the set time from midnight, so the date may already have turned
    // over when it is first read; both values are accepted.
    EXPECT_TRUE(setDate == "2031/02/28 Fri" || setDate == "2031/03/01 Sat") << setDate;
    const platform::Deadline deadline(kReplyTimeout);
    std::string date = setDate, time;
    // Polls "show date" every 100 ms until the date turns over or kReplyTimeout has passed.
    while (date != "2031/03/01 Sat" && !deadline.expired()) {
        std::this_thread::sleep_for(100ms);  // the poll interval; the deadline bounds the wait
        date = shownValue(telnet, "show date", "DATE:");
    }
    // The time is read once after the loop: "00:00:0" needs it to be under ten seconds past
    // midnight, and it also goes into the failure message.
    time = shownValue(telnet, "show time", "TIME:");
    EXPECT_EQ(date, "2031/03/01 Sat") << "the clock stopped at " << time;
    EXPECT_THAT(time, StartsWith("00:00:0"));

    // Setting the date keeps the time (a few seconds past midnight) and setting the time keeps the date.
    telnet.exchange("date 2024/02/29\r", kAdminPrompt);
    // 2024/02/29 is a valid leap day, unlike 2031/02/29, which the refusal test expects to be
    // rejected.
    EXPECT_EQ(shownValue(telnet, "show date", "DATE:"), "2024/02/29 Thu");
    EXPECT_THAT(shownValue(telnet, "show time", "TIME:"), StartsWith("00:00:"));
    telnet.exchange("time 12:00:00\r", kAdminPrompt);
    EXPECT_EQ(shownValue(telnet, "show date", "DATE:"), "2024/02/29 Thu");
    EXPECT_THAT(shownValue(telnet, "show time", "TIME:"), StartsWith("12:00:"));

    // The clock is not configuration: a revert leaves it alone.
    telnet.exchange("savedata cancel\r", kAdminPrompt);
    EXPECT_EQ(shownValue(telnet, "show date", "DATE:"), "2024/02/29 Thu");
    EXPECT_THAT(shownValue(telnet, "show time", "TIME:"), StartsWith("12:00:"));
}

TEST(MaintenanceCommands, RefusesMalformedDatesAndTimesWithoutTouchingTheClock) {
    const char* const refused[] = {
        "date 2031/02/29",  // no such day
        "date 2031/13/01",  // no such month
        "date 2031/00/10",
        "date 2031/2/28",  // parts at their width
        "date 31/02/28",       "date 2031-02-28",
        "date 1969/12/31",  // before the clock's range
        "date 2031/02/28 Fri", "date ",           "time 24:00:00", "time 12:60:00",
        "time 12:00:60",       "time 12:00",      "time 1:02:03",  "time 12:00:00x",
    };
    SimProcess sim({"--no-serial"});
    Peer telnet = loginAsAdministrator(sim);
    // A known date and time are set first so the final checks show that no refusal moved the
    // clock; "08:0" allows up to ten minutes to pass meanwhile.
    telnet.exchange("date 2030/06/15\r", kAdminPrompt);
    telnet.exchange("time 08:00:00\r", kAdminPrompt);
    for (const char* command : refused) {
        SCOPED_TRACE(command);
        // Each refusal must be the exact error reply, and SCOPED_TRACE names the command in any
        // mismatch.
        EXPECT_EQ(telnet.exchange(std::string(command) + "\r", kAdminPrompt), refusedAnswer(command));
    }
    EXPECT_EQ(shownValue(telnet, "show date", "DATE:"), "2030/06/15 Sat");
    EXPECT_THAT(shownValue(telnet, "show time", "TIME:"), StartsWith("08:0"));
}

TEST(MaintenanceCommands, DaytimeSettingsAreWorkingConfiguration) {
    SimProcess sim({"--no-serial"});
    Peer telnet = loginAsAdministrator(sim);
    EXPECT_EQ(telnet.exchange("show daytime\r", kAdminPrompt),
              "show daytime\r\naction: 0\r\nserver: \r\ntime: 24\r\nunit: 1\r\n\r\n#");

    const struct {
        const char* command;
        const char* line;
    } accepted[] = {
        {"daytime action manual", "action: 1"},
        {"daytime action auto", "action: 2"},
        {"daytime server ntp.example.jp", "server: ntp.example.jp"},
        {"daytime time 999", "time: 999"},
        {"daytime time 0", "time: 0"},
        {"daytime unit day", "unit: 2"},
    };
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.command);
        // Matching the line between "\r\n" pairs rules out a longer value, so "time: 999" cannot
        // pass on "time: 9990".
        EXPECT_EQ(telnet.exchange(std::string(c.command) + "\r", kAdminPrompt), acceptedAnswer(c.command));
        EXPECT_THAT(telnet.exchange("show daytime\r", kAdminPrompt),
                    HasSubstr("\r\n" + std::string(c.line) + "\r\n"));
    }
    // This reply holds the last accepted values, so comparing against it after the loop shows the
    // refused commands left all four keys as they were.
    const std::string before = telnet.exchange("show daytime\r", kAdminPrompt);
    for (const char* command : {"daytime action server", "daytime time 1000", "daytime time -1",
                                "daytime unit week", "daytime server a\x01"}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(telnet.exchange(std::string(command) + "\r", kAdminPrompt), refusedAnswer(command));
    }
    EXPECT_EQ(telnet.exchange("show daytime\r", kAdminPrompt), before);

    // Nothing was saved, so cancelling returns every daytime key to its factory value, unlike the
    // clock in the test above.
    telnet.exchange("savedata cancel\r", kAdminPrompt);
    EXPECT_EQ(telnet.exchange("show daytime\r", kAdminPrompt),
              "show daytime\r\naction: 0\r\nserver: \r\ntime: 24\r\nunit: 1\r\n\r\n#");
}

}  // namespace
}  // namespace kvx::sim::test
