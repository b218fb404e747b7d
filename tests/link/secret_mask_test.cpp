// Which lines the secret mask changes and how: the value of a secret key (inside its block only), the
// password a command line sets, and every known secret value wherever it stands; everything else exactly as
// it was.
#include "link/secret_mask.h"

#include <gtest/gtest.h>

namespace kvx::link {
namespace {

const std::vector<SecretKey> kKeys = {{"password:", ""},
                                      {"admin_password:", ""},
                                      {"  key0:", ""},
                                      {"  send:", "password"},
                                      {"  recv:", "password"}};

TEST(SecretMaskTest, MasksSecretKeysPasswordCommandsAndKnownValues) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;  // given in order to one mask
        std::vector<std::string> masked;
    } const cases[] = {
        {"a secret key's value, line end kept", {"password: pass-D4\r\n"}, {"password: ********\r\n"}},
        {"no blank after the key", {"password:pass-D4\r\n"}, {"password:********\r\n"}},
        {"key case as the device writes it", {"Admin_Password: adm1\r\n"}, {"Admin_Password: ********\r\n"}},
        {"an empty value stays empty", {"password:\r\n"}, {"password:\r\n"}},
        {"a key inside a longer key is no key", {"pppoe_password: x\r\n"}, {"pppoe_password: x\r\n"}},
        {"a WEP key (indented, any block)",
         {"wireless\r\n", "  key0: wep-secret\r\n"},
         {"wireless\r\n", "  key0: ********\r\n"}},
        {"a block key inside its block",
         {"password\r\n", "  send: lan-send\r\n", "  recv: lan-recv\r\n"},
         {"password\r\n", "  send: ********\r\n", "  recv: ********\r\n"}},
        {"the same key in another block is no secret",
         {"user_id\r\n", "  send: user-a\r\n", "password\r\n", "  send: pw\r\n", "remote_addr: 1\r\n",
          "  send: x\r\n"},
         {"user_id\r\n", "  send: user-a\r\n", "password\r\n", "  send: ********\r\n", "remote_addr: 1\r\n",
          "  send: x\r\n"}},
        {"a password command and its echo",
         {"bband password NEW-pw\r", "bband password NEW-pw\r\n", "NEW-pw\r\n"},
         {"bband password ********\r", "bband password ********\r\n", "********\r\n"}},
        {"other lines as they are",
         {"router_name: password\r\n", "\r\n#"},
         {"router_name: password\r\n", "\r\n#"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SecretMask mask(kKeys);
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            mask.noteCommand(c.lines[i]);
            EXPECT_EQ(mask.line(c.lines[i]), c.masked[i]);
        }
    }
}

TEST(SecretMaskTest, MasksAKnownValueAnywhereLongestFirst) {
    SecretMask mask;
    mask.addValue("pw");
    mask.addValue("pw-long");
    mask.addValue("");
    EXPECT_EQ(mask.text("Password: pw-long\r\nxpwx\r\n#"), "Password: ********\r\nx********x\r\n#");
}

}  // namespace
}  // namespace kvx::link
