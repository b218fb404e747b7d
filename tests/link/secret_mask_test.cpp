// Which lines the secret mask changes and how: the value of a secret key (inside its block only) and the
// password a command line sets, found by the line's start whatever stands before it and however it ends;
// everything else exactly as it was, short and common secrets included; and the same output however the
// stream is cut.
#include "link/secret_mask.h"

#include <gtest/gtest.h>

namespace kvx::link {
namespace {

using namespace std::string_literals;

const std::vector<SecretKey> kKeys = {{"password:", ""},
                                      {"admin_password:", ""},
                                      {"  key0:", ""},
                                      {"  send:", "password"},
                                      {"  recv:", "password"}};

TEST(SecretMaskTest, MasksSecretKeysAndPasswordCommandsWhereTheyStand) {
    struct Case {
        const char* name;
        std::string text;
        std::string masked;
        SecretMask::Telnet telnet = SecretMask::Telnet::None;
    } const cases[] = {
        {"a secret key's value, line end kept", "password: pass-D4\r\n", "password: ********\r\n"},
        {"no blank after the key", "password:pass-D4\r\n", "password:********\r\n"},
        {"key case as the device writes it", "Admin_Password: adm1\r\n", "Admin_Password: ********\r\n"},
        {"an empty value stays empty", "password:\r\n", "password:\r\n"},
        {"a key inside a longer key is no key", "pppoe_password: x\r\n", "pppoe_password: x\r\n"},
        {"a WEP key", "wireless\r\n  key0: wep-secret\r\n", "wireless\r\n  key0: ********\r\n"},
        {"a block key inside its block", "password\r\n  send: lan-send\r\n  recv: lan-recv\r\n",
         "password\r\n  send: ********\r\n  recv: ********\r\n"},
        {"the same key in another block is no secret",
         "user_id\r\n  send: user-a\r\npassword\r\n  send: pw\r\nremote_addr: 1\r\n  send: x\r\n",
         "user_id\r\n  send: user-a\r\npassword\r\n  send: ********\r\nremote_addr: 1\r\n  send: x\r\n"},
        // Whatever stands before the key.
        {"after a TAB", "\tpassword: tab-1\r\n", "\tpassword: ********\r\n"},
        {"after two spaces", "  password: ind-2\r\n", "  password: ********\r\n"},
        {"after a NUL", "\0password: nul-3\r\n"s, "\0password: ********\r\n"s},
        {"a block key after a TAB", "password\r\n\tsend: tab-4\r\n", "password\r\n\tsend: ********\r\n"},
        {"each reply behind the prompt starts outside any block",
         "OK\r\n# show network\r\n\tuser_id\r\n\t  send: user-c\r\n\tpassword\r\n\t  send: blk-s\r\n",
         "OK\r\n# show network\r\n\tuser_id\r\n\t  send: user-c\r\n\tpassword\r\n\t  send: ********\r\n"},
        {"blocks of a reply indented as a whole",
         "\tpassword\r\n\t  send:\r\n\t  recv: blk-r\r\n\tuser_id\r\n\t  send: user-b\r\n",
         "\tpassword\r\n\t  send:\r\n\t  recv: ********\r\n\tuser_id\r\n\t  send: user-b\r\n"},
        {"after telnet IAC NOP", "\xff\xf1password: nop-5\r\n", "\xff\xf1password: ********\r\n",
         SecretMask::Telnet::Kept},
        {"after telnet IAC GA, dropped", "\xff\xf9password: ga-6\r\n", "password: ********\r\n",
         SecretMask::Telnet::Dropped},
        {"after a subnegotiation", "\xff\xfa\x1f\x00\x50\xff\xff\xff\xf0password: sb-7\r\n"s,
         "\xff\xfa\x1f\x00\x50\xff\xff\xff\xf0password: ********\r\n"s, SecretMask::Telnet::Kept},
        {"IAC IAC is a data byte", "\xff\xffpassword: x\r\n", "\xffpassword: x\r\n", SecretMask::Telnet::Dropped},
        {"a telnet command inside the value", "password: ab\xff\xf1" "cd\r\nnext\r\n",
         "password: ********\xff\xf1\r\nnext\r\n", SecretMask::Telnet::Kept},
        // However the line ends: the next line is read from its own start.
        {"CR alone", "password: cr-8\rpassword: cr-9\rshown\r", "password: ********\rpassword: ********\rshown\r"},
        {"CR NUL", "password: crnul-10\r\0password: crnul-11\r\0"s, "password: ********\r\0password: ********\r\0"s},
        {"LF alone", "password: lf-12\npassword: lf-13\n", "password: ********\npassword: ********\n"},
        // Password commands as the device reads them, sent or echoed behind the prompt.
        {"a password command and its echo", "bband password NEW-pw\r\n#bband password NEW-pw\r\n\r\n# ",
         "bband password ********\r\n#bband password ********\r\n\r\n# "},
        {"any case, runs of blanks, leading blanks", "  BBAND  Password\tUp-14\r\n",
         "  BBAND  Password\t********\r\n"},
        {"an indexed command", "#mail password 2 Mail Pw1 \"q\" \\b\r\n", "#mail password 2 ********\r\n"},
        {"an indexed command without a value", "mail password 2\r\n", "mail password 2\r\n"},
        {"other lines as they are", "router_name: password\r\npassword\r\nrip security lan0 enable\r\n\r\n#",
         "router_name: password\r\npassword\r\nrip security lan0 enable\r\n\r\n#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SecretMask mask(kKeys, c.telnet);
        EXPECT_EQ(mask.text(c.text), c.masked);
    }
}

// Short and common secrets are masked in their slot and nowhere else: no other text changes.
TEST(SecretMaskTest, ShortAndCommonSecretsNeitherShowNorCorruptOtherText) {
    const std::string others =
        "administrator\r\nsavedata restart\r\ntimeout enable\r\nrouter name start-1e\r\nsave the date\r\n";
    for (const char* secret : {"e", "1", "admin", "enable", "start"}) {
        SCOPED_TRACE(secret);
        SecretMask mask(kKeys);
        const std::string text = "mail password 1 " + std::string(secret) + "\r\n" + others + "password: " + secret +
                                 "\r\n" + others;
        EXPECT_EQ(mask.text(text),
                  "mail password 1 ********\r\n" + others + "password: ********\r\n" + others);
    }
}

// A stream cut anywhere, in two or in single bytes, shows exactly what the whole text shows: no piece of a
// line is shown before its start is known, and a secret line stays masked to its end.
TEST(SecretMaskTest, EveryCutShowsWhatTheWholeTextShows) {
    const std::string stream =
        "show mail 2\r\npassword: Mail Pw1 \"q\" \\b\r\n\tpassword: Tab-Pw\r\n\r\n#mail password 2 Sec-2\r\n"
        "\xff\xf1password: Nop-Pw\r\0password\r\n  send: Blk-Pw\rend\r\n\r\n#"s;
    for (const auto telnet : {SecretMask::Telnet::Kept, SecretMask::Telnet::Dropped}) {
        const std::string whole = SecretMask(kKeys, telnet).text(stream);
        for (const char* secret : {"Mail", "Pw1", "Tab-Pw", "Sec-2", "Nop-Pw", "Blk-Pw"}) {
            ASSERT_EQ(whole.find(secret), std::string::npos) << secret << ": " << whole;
        }
        for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
            SCOPED_TRACE(cut);
            SecretMask mask(kKeys, telnet);
            const std::string first = mask.feed(stream.substr(0, cut));
            const std::string rest = mask.feed(stream.substr(cut));
            EXPECT_EQ(first + rest + mask.finish(), whole);
        }
        SecretMask bytewise(kKeys, telnet);
        std::string shown;
        for (const char c : stream) shown += bytewise.feed(std::string(1, c));
        EXPECT_EQ(shown + bytewise.finish(), whole);
    }
}

// A line's start still open when the stream ends is shown as it is, and the next stream starts a new line.
TEST(SecretMaskTest, FinishShowsWhatWasHeldAndStartsAfresh) {
    SecretMask mask(kKeys);
    EXPECT_EQ(mask.feed("pa"), "");
    EXPECT_EQ(mask.finish(), "pa");
    EXPECT_EQ(mask.feed("ssword: x\r\n"), "ssword: x\r\n");
    EXPECT_EQ(mask.feed("password: y"), "password: ********");
    EXPECT_EQ(mask.finish(), "");
}

// Lines that start while the mask is plain (a getdata's items) are shown as they are; a line begun before
// keeps what it was decided to be.
TEST(SecretMaskTest, PlainLinesAreShownAsTheyAre) {
    SecretMask mask(kKeys);
    EXPECT_EQ(mask.feed("password: a"), "password: ********");
    mask.setPlain(true);
    EXPECT_EQ(mask.feed("bc\r\npassword: item\r\n#"), "\r\npassword: item\r\n#");
    mask.setPlain(false);
    EXPECT_EQ(mask.feed("mail password 1 x\r\n"), "mail password 1 ********\r\n");
}

TEST(SecretMaskTest, TheLoginPasswordIsMaskedAsAWholeLine) {
    EXPECT_EQ(MaskedWholeLine("e\r"), "********\r");
    EXPECT_EQ(MaskedWholeLine("pass word\r\n"), "********\r\n");
    EXPECT_EQ(MaskedWholeLine("\r"), "\r");
}

}  // namespace
}  // namespace kvx::link
