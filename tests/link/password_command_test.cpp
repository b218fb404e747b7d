// Which commands carry a password and where it starts, read as the device reads a command, and the masking
// of it in a command.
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
        // As the device reads a command: any case, runs of blanks, blanks before it.
        {"BBAND Password Up-1\r", "Up-1"},
        {"bband  password   Runs-2\r", "Runs-2"},
        {"  bband password Lead-3\r", "Lead-3"},
        {"bband\tpassword\tTab-4\r", "Tab-4"},
        {"Mail  PASSWORD  2   Idx-5\r", "Idx-5"},
        {"bbandpassword x\r", ""},
        // A CR inside a text that is refused before sending: the password runs to the text's end.
        {"bband password Cr-Sec10\r", "Cr-Sec10"},
        {"bband password in\rside\r\n", "in\rside"},
        {"bband password nul\r\0", "nul"},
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
    EXPECT_EQ(WithPasswordMasked("BBAND  PASSWORD e\r"), "BBAND  PASSWORD ********\r");
    // A short password is masked in its slot only, never searched for elsewhere.
    EXPECT_EQ(WithSecretsMasked("savedata restart"), "savedata restart");
    EXPECT_EQ(WithSecretsMasked("mail password 1 start"), "mail password 1 ********");
}

}  // namespace
}  // namespace kvx::link
