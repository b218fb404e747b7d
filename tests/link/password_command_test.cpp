// Which commands carry a password and where it starts, and the masking of it in a command and in a text.
#include "link/password_command.h"

#include <gtest/gtest.h>

namespace kvx::link {
namespace {

TEST(PasswordCommandTest, FindsThePasswordEveryPasswordCommandSets) {
    struct Case {
        const char* command;
        const char* password;
    } const cases[] = {
        {"administrator password s3cret\r", "s3cret"},
        {"bband password pppoe pass\r", "pppoe pass"},
        {"network password send net1\r", "net1"},
        {"network password recv net2\r", "net2"},
        {"dialup password send 2 dial\r", "dial"},
        {"dialup password recv 4 back\r", "back"},
        {"ras password user1 ras1\r", "ras1"},
        {"mail password 3 mail\r\n", "mail"},
        {"mail password 3 mail", "mail"},
        {"wireless security key 2 wep-key\r", "wep-key"},
        {"rip key wan0 rip2 auth\r", "rip2 auth"},
        // Other commands, and password commands without their value, carry none.
        {"router name password\r", ""},
        {"show password\r", ""},
        {"dialup password send 2\r", ""},
        {"ras password user1\r", ""},
        {"rip key lan0\r", ""},
        {"rip security lan0 enable\r", ""},
        {"putdata 1 1 bband password x\r", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(PasswordInCommand(c.command), c.password);
    }
}

TEST(PasswordCommandTest, MasksThePasswordACommandSetsAndNothingElse) {
    EXPECT_EQ(WithPasswordMasked("dialup password send 2 dial pw\r"), "dialup password send 2 ********\r");
    EXPECT_EQ(WithPasswordMasked("mail password 3 mail"), "mail password 3 ********");
    EXPECT_EQ(WithPasswordMasked("router name password\r"), "router name password\r");
}

TEST(PasswordCommandTest, MasksEveryOccurrence) {
    EXPECT_EQ(Masked("ras password u pw\r\npw\r\n#", "pw"), "ras password u ********\r\n********\r\n#");
    EXPECT_EQ(Masked("no secret here", ""), "no secret here");
    // A mask that holds the secret is not masked again.
    EXPECT_EQ(Masked("**", "*"), "****************");
}

}  // namespace
}  // namespace kvx::link
