// The administrator password, the initialisation and the device clock against a scripted device.
#include <gtest/gtest.h>

#include "scripted_exchange.h"
#include "settings/areas/device_clock.h"
#include "settings/areas/maintenance_commands.h"
#include "settings/areas/record_parts.h"
#include "settings/engine/load_store.h"

namespace kvx::settings {
namespace {

using testing::ScriptedExchange;

class Maintenance : public ::testing::Test {
  protected:
    void SetUp() override {
        // Both shared records start empty for every test, so loads and stores do not see values
        // left by another test.
        deviceRecord() = {};
        workRecord() = {};
    }
};

TEST_F(Maintenance, AdministratorPasswordReadsAndStoresOnlyAChange) {
    ScriptedExchange exchange;
    exchange.answer("show router\r", "show router\r\nname: r\r\nadmin_password: old-pw\r\n");
    ASSERT_EQ(LoadFromDevice(AdministratorArea(), kModeTa, exchange), 1);
    // The administrator password is read from the "show router" reply with a 3000 ms timeout.
    EXPECT_EQ(exchange.calls().at(0).timeoutMs, 3000u);
    EXPECT_EQ(workRecord().main.adminPassword, "old-pw");

    RunState state;
    // Right after the load nothing differs, so the store returns 2.
    EXPECT_EQ(StoreToDevice(AdministratorArea(), kModeTa, exchange, state), 2);
    // Copying work into device before each edit leaves exactly one difference, so each pass sends
    // one command. The empty password still sends "administrator password " with a trailing space.
    for (const std::string newPassword : {"new-pw", ""}) {
        deviceRecord() = workRecord();
        workRecord().main.adminPassword = newPassword;
        exchange.clearLog();
        EXPECT_EQ(StoreToDevice(AdministratorArea(), kModeTa, exchange, state), 1);
        EXPECT_EQ(exchange.sent(), std::vector<std::string>{"administrator password " + newPassword + "\r"});
    }
    EXPECT_EQ(state.restartCount, 0);
}

TEST_F(Maintenance, PasswordChangeMessages) {
    const struct {
        std::string oldText, newText, reentry, message;
    } cases[] = {
        {"secret", "next", "next", ""},
        {"secret", "", "", ""},
        {"Secret", "next", "next", "古いパスワードの入力に間違いがあります。"},  // exact, case-sensitive
        {"secret", "next", "nexT", "新しいパスワードの入力に間違いがあります。"},
        {"secret", "ne\rxt", "ne\rxt", "新しいパスワードの入力に間違いがあります。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oldText + "/" + c.newText + "/" + c.reentry);
        std::string newPassword = "unset";
        // The last argument is the current password. The old text must match it exactly, the
        // re-entry must match the new text, and a carriage return in the new text is refused. The
        // out-parameter is checked only when the message is empty.
        EXPECT_EQ(PasswordChangeMessage(c.oldText, c.newText, c.reentry, "secret", newPassword), c.message);
        if (c.message.empty()) {
            EXPECT_EQ(newPassword, c.newText);
        }
    }
}

TEST_F(Maintenance, InitialiseSendsOneAttemptOfTheChosenRestart) {
    const struct {
        int choice;
        std::string command;
    } cases[] = {{0, "restart all\r"}, {1, "restart part\r"}, {-1, "restart part\r"}};
    for (const auto& c : cases) {
        ScriptedExchange exchange;
        SendInitialise(exchange, c.choice);
        ASSERT_EQ(exchange.calls().size(), 1u);
        EXPECT_EQ(exchange.calls()[0].command, c.command);
        EXPECT_EQ(exchange.calls()[0].timeoutMs, 3000u);
        EXPECT_EQ(exchange.calls()[0].expectCode, 0xFF05u) << "single attempt, prompt expected";
    }
}

void AnswerClock(ScriptedExchange& exchange) {
    // The date reply carries a weekday word after the date, and the clock load reads it with the
    // date.
    exchange.answer("show daytime\r",
                    "show daytime\r\naction: 1\r\nserver: ntp.example.jp\r\ntime: 12\r\nunit: 1\r\n");
    exchange.answer("show date\r", "show date\r\nDATE: 2024/03/05 Tue\r\n");
    exchange.answer("show time\r", "show time\r\nTIME: 09:08:07\r\n");
}

TEST_F(Maintenance, ClockLoadsTheDaytimeSettingsDateAndTime) {
    ScriptedExchange exchange;
    AnswerClock(exchange);
    ASSERT_EQ(LoadFromDevice(ClockArea(), kModeTa, exchange), 1);
    // The clock load sends its three queries in this order: daytime settings, date, then time.
    EXPECT_EQ(exchange.sent(), (std::vector<std::string>{"show daytime\r", "show date\r", "show time\r"}));
    const ClockRecord& clock = workRecord().main.clock;
    EXPECT_EQ(clock.daytimeAction, 1);
    EXPECT_EQ(clock.daytimeServer, "ntp.example.jp");
    EXPECT_EQ(clock.daytimeInterval, 12);
    EXPECT_EQ(clock.daytimeUnit, 1);

    const ManualClock manual = ManualClockFrom(clock.deviceDate, clock.deviceTime);
    EXPECT_EQ(manual.year, "2024");
    EXPECT_EQ(manual.month, "03");
    EXPECT_EQ(manual.day, "05");
    // "Tue" gives weekday 2, and an empty date gives -1.
    EXPECT_EQ(manual.weekday, 2);
    EXPECT_EQ(manual.hour, "09");
    EXPECT_EQ(manual.minute, "08");
    EXPECT_EQ(manual.second, "07");
    EXPECT_EQ(ManualClockFrom("", "").weekday, -1);
}

TEST_F(Maintenance, ClockStoreCountsOnlyTheDaytimeCommands) {
    const struct {
        std::string name;
        std::uint8_t action;
        std::string server;
        std::uint8_t unit;
        int result;
        std::vector<std::string> sent;
    } cases[] = {
        {"date and time alone", 1, "ntp.example.jp", 1, 2, {"date 2024/03/05\r", "time 09:08:07\r"}},
        {"PC action and unit",
         0,
         "ntp.example.jp",
         2,
         1,
         {"daytime action pc\r", "daytime unit day\r", "date 2024/03/05\r", "time 09:08:07\r"}},
        {"time server: no date or time",
         2,
         "",
         0,
         1,
         {"daytime action auto\r", "daytime server \r", "daytime unit min\r"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedExchange exchange;
        AnswerClock(exchange);
        // Reloading in each case resets the work clock from the replies, overwriting the edits of
        // the previous case.
        ASSERT_EQ(LoadFromDevice(ClockArea(), kModeTa, exchange), 1);
        exchange.clearLog();
        ClockRecord& clock = workRecord().main.clock;
        clock.daytimeAction = c.action;
        clock.daytimeServer = c.server;
        clock.daytimeUnit = c.unit;
        RunState state;
        EXPECT_EQ(StoreClock(exchange, state, "2024/03/05", "09:08:07"), c.result);
        EXPECT_EQ(exchange.sent(), c.sent);
    }
}

TEST_F(Maintenance, ClockStoreFailsAtAFailingDateCommand) {
    ScriptedExchange exchange;
    AnswerClock(exchange);
    ASSERT_EQ(LoadFromDevice(ClockArea(), kModeTa, exchange), 1);
    exchange.failOn("date 2024/03/05\r");
    RunState state;
    EXPECT_EQ(StoreClock(exchange, state, "2024/03/05", "09:08:07"), 0);
    // A date containing a carriage return also returns 0.
    EXPECT_EQ(StoreClock(exchange, state, "2024/03/05\r", "09:08:07"), 0) << "a line end is never sent";
}

TEST_F(Maintenance, ClockTextsAndInterval) {
    EXPECT_EQ(ClockDateText("2024", "3", "5"), "2024/03/05");
    // Month and day are padded to two digits and the year to four; "123" is longer and kept whole.
    EXPECT_EQ(ClockDateText("24", "", "123"), "0024/00/123");
    EXPECT_EQ(ClockDateText("1234567890123", "1", "1"), "123456789/01/01")
        << "each part read up to 9 characters";
    EXPECT_EQ(ClockTimeText("9", "8", "7"), "09:08:07");

    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so 124 and 2 stand for 2024 and March;
    // tm_wday 2 gives the weekday character shown.
    local.tm_year = 124;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_wday = 2;
    local.tm_hour = 9;
    local.tm_min = 8;
    local.tm_sec = 7;
    const PcClock pc = PcClockFrom(local);
    EXPECT_EQ(pc.year + "/" + pc.month + "/" + pc.day + " " + pc.weekday + " " + pc.hour + ":" + pc.minute +
                  ":" + pc.second,
              "2024/03/05 火 09:08:07");

    const PagePlan plan = ClockDialogPlan();
    // An interval of 1000 is refused, while 999 with unit 2 is accepted and written into the work
    // record passed in.
    EXPECT_EQ(ApplyPageValues(plan, {{"daytimeInterval", "1000"}}, workRecord()).message,
              "問合わせ間隔の入力に間違いがあります。");
    EXPECT_EQ(
        ApplyPageValues(plan, {{"daytimeInterval", "999"}, {"daytimeUnit", 2}}, workRecord()).errorCount, 0);
    EXPECT_EQ(workRecord().main.clock.daytimeInterval, 999);
    EXPECT_EQ(workRecord().main.clock.daytimeUnit, 2);
}

}  // namespace
}  // namespace kvx::settings
