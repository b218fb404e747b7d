// The mail-arrival check without a window: what the load reads (texts up to 64 characters), the exact
// commands the store sends account by account, and the interval rule of the first page.
#include "settings/areas/mail_area.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "scripted_exchange.h"
#include "settings/areas/record_parts.h"
#include "settings/engine/load_store.h"
#include "settings/engine/run_state.h"

namespace kvx::settings {
namespace {

using ::testing::ElementsAre;
using testing::ScriptedExchange;

// Sixty 'a's plus "wxyz" make exactly 64 characters; account 2's user id uses it to show the load
// keeps the whole text.
const std::string kLong64 = std::string(60, 'a') + "wxyz";  // 64 characters

// Each account reply uses the device's "acount" spelling; apop is 1 only for account 3, and only
// account 2 gets the 64-character user id.
void AnswerMailShows(ScriptedExchange& exchange) {
    exchange.answer("show mail\r", "show mail\r\nactive: 1\r\ninterval: 15\r\nunit: 1\r\n");
    for (int n = 1; n <= 4; ++n) {
        const std::string k = std::to_string(n);
        exchange.answer("show mail " + k + "\r",
                        "show mail " + k + "\r\nacount: office " + k + "\r\nserver: pop" + k +
                            ".example.jp\r\nuser_id: " + (n == 2 ? kLong64 : "user" + k) +
                            "\r\npassword: pw" + k + "\r\napop: " + (n == 3 ? "1" : "0") + "\r\n");
    }
}

class MailAreaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Both records are shared through accessor functions, so they are reset before each load
        // to keep one test's edits out of the next.
        deviceRecord() = SettingsRecord{};
        workRecord() = SettingsRecord{};
        AnswerMailShows(exchange);
        ASSERT_EQ(LoadFromDevice(MailArea(), kModeBroadband, exchange), 1);
        // Clearing the log after the load leaves only the store's commands for each test to check.
        exchange.clearLog();
    }

    // Returns 1 when commands were sent, 2 when nothing differs and 0 on a failure, as the tests
    // below expect.
    int Store() { return StoreToDevice(MailArea(), kModeBroadband, exchange, state); }

    ScriptedExchange exchange;
    RunState state;
};

TEST_F(MailAreaTest, LoadReadsTheCheckAndFourAccountsWhole) {
    const MailRecord& mail = workRecord().main.mail;
    EXPECT_EQ(mail.active, 1);
    EXPECT_EQ(mail.interval, 15);
    EXPECT_EQ(mail.unit, 1);
    EXPECT_EQ(mail.accounts[0].acount, "office 1");
    EXPECT_EQ(mail.accounts[3].server, "pop4.example.jp");
    EXPECT_EQ(mail.accounts[1].userId, kLong64) << "all 64 characters, not 54";
    EXPECT_EQ(mail.accounts[2].apop, 1);
    EXPECT_EQ(mail.accounts[3].password, "pw4");
    EXPECT_EQ(workRecord().main, deviceRecord().main);
}

TEST_F(MailAreaTest, StoreSendsChangedFieldsAccountByAccount) {
    MailRecord& mail = workRecord().main.mail;
    mail.accounts[3].userId = "taro";
    mail.accounts[0].apop = 1;
    mail.unit = 2;
    mail.accounts[1].acount = "home mail";
    mail.active = 0;
    mail.interval = 999;
    mail.accounts[3].password = "new pw";
    EXPECT_EQ(Store(), 1);
    // The edits are made in mixed order, but the commands send the check settings (active,
    // interval, unit) first, then each account in ascending order. Account 4's user id comes
    // before its password. A unit of 2 is sent as "day", active 0 as "disable", and spaces in a
    // text are sent as they are.
    EXPECT_THAT(
        exchange.setCommands(),
        ElementsAre("mail active disable\r", "mail interval 999\r", "mail unit day\r", "mail apop 1 enable\r",
                    "mail acount 2 home mail\r", "mail user_id 4 taro\r", "mail password 4 new pw\r"));
    EXPECT_EQ(state.restartCount, 0);
}

TEST_F(MailAreaTest, OnlyThePasswordOfAccountFourSendsOneCommand) {
    workRecord().main.mail.accounts[3].password = "secret";
    EXPECT_EQ(Store(), 1);
    EXPECT_THAT(exchange.setCommands(), ElementsAre("mail password 4 secret\r"));
    exchange.clearLog();
    // Copying the work record into the device record makes them equal, so the second store sends
    // nothing.
    deviceRecord() = workRecord();
    EXPECT_EQ(Store(), 2) << "nothing differs";
    EXPECT_TRUE(exchange.sent().empty());
}

TEST(MailPages, TheIntervalIsANumberUpTo999) {
    const PagePlan page = MailSheet().pages.at(0);
    const struct {
        const char* text;
        int errors;
    } cases[] = {{"0", 0}, {"999", 0}, {"1000", 1}, {"1O", 1}, {"-1", 1}, {"", 0}};
    for (const auto& c : cases) {
        SettingsRecord work;
        const PageCheck check = ApplyPageValues(
            page, {{"mailActive", 1}, {"mailInterval", std::string(c.text)}, {"mailUnit", 0}}, work);
        EXPECT_EQ(check.errorCount, c.errors) << c.text;
        EXPECT_EQ(check.message, c.errors ? "メールチェック間隔の入力に間違いがあります。" : "") << c.text;
    }
    // Page 1's help context is the sheet's base plus one: 29 gives 30.
    EXPECT_EQ(MailSheet().helpBase, 29);
    EXPECT_EQ(HelpContext(MailSheet(), 1), 30);
}

TEST(MailPages, AccountTextsRefuseControlCharacters) {
    const PagePlan page = MailAccountPlan(2);
    SettingsRecord work;
    // A carriage return inside the account name is refused with the name's error message.
    const PageCheck check = ApplyPageValues(page, {{"acount", std::string("a\rmail active enable")}}, work);
    EXPECT_EQ(check.errorCount, 1);
    EXPECT_EQ(check.message, "アカウントの通称の入力に間違いがあります。");
    // MailAccountPlan(2) writes to accounts[2], so the accepted server lands there in the record
    // passed in.
    EXPECT_EQ(ApplyPageValues(page, {{"server", std::string("pop.example.jp")}}, work).errorCount, 0);
    EXPECT_EQ(work.main.mail.accounts[2].server, "pop.example.jp");
}

}  // namespace
}  // namespace kvx::settings
