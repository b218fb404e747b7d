// How the session log writes traffic: bytes escaped so that the file stays one line per piece and byte-exact,
// telnet commands named at their own length even when a read cuts one in two, and secrets masked however
// the traffic is cut.
#include "link/session_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "tests/platform/temp_dir.h"

namespace kvx::link {
namespace {

TEST(SessionLogTest, DescribesBytesAndTelnetCommands) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        bool telnet;
        std::string text;  // the pieces' descriptions joined
    } const cases[] = {
        {"line ends, backslash, CP932", {"show\r\n\\ \x93\x8c# "}, true, "show\\r\\n\n\\\\ \\x93\\x8c# "},
        {"options named", {"\xff\xfb\x03\xff\xfd\x01Password: "}, true,
         "[IAC WILL SUPPRESS-GO-AHEAD][IAC DO ECHO]Password: "},
        {"unknown option by number", {"\xff\xfd\xc8"}, true, "[IAC DO 200]"},
        {"option cut by a read", {"ok\xff", "\xfb", "\x01" "x"}, true, "ok[IAC WILL ECHO]x"},
        // Two-byte commands take no data byte with them.
        {"NOP and GA", {"\xff\xf1pa\xff", "\xf9ss"}, true, "[IAC NOP]pa[IAC GA]ss"},
        {"IAC IAC is the data byte 255", {"a\xff\xff" "b"}, true, "a\\xffb"},
        {"a subnegotiation to its IAC SE", {std::string("\xff\xfa\x1f\x00P", 5), "\xff\xf0x"}, true,
         "[IAC SB NAWS \\x00P IAC SE]x"},
        {"serial 0xFF is data", {"\xff\xfb\x03"}, false, "\\xff\\xfb\\x03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TelnetScanner scanner;
        std::string text;
        for (const auto& piece : c.pieces) text += DescribeTraffic(piece, c.telnet, scanner);
        EXPECT_EQ(text, c.text);
        EXPECT_FALSE(scanner.inCommand());
    }
}

// Every line's text after its time stamp and mark, joined: what a search across lines would find.
std::string Payload(const std::string& text) {
    std::string payload;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = text.find('\n', from);
        const std::string line = text.substr(from, end - from);
        payload += line.substr(std::min(line.size(), line.find(' ') + 3));
        from = end + 1;
    }
    return payload;
}

// A session log open in a fresh directory, and its text.
class SessionLogFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::error_code error;
        ASSERT_TRUE(log.open(dir.path() / "s.log", error)) << error.message();
    }
    std::string logText() const { return platform::testing::fileBytes(dir.path() / "s.log"); }

    platform::testing::TempDir dir;
    SessionLog log;
};

// The login password's write is a secret as a whole; nothing else is searched for it, so a short password
// changes no other text.
TEST_F(SessionLogFileTest, MasksTheLoginPasswordsWriteAndNothingElse) {
    log.record(TrafficDirection::Sent, "e\r", true, true);
    log.record(TrafficDirection::Received, "\r\nsave the date\r\n#", false, true);
    log.record(TrafficDirection::Sent, "show\r", false, true);

    const std::string text = logText();
    EXPECT_NE(text.find(" > ********\\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" < save the date\\r\\n\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" > show\\r\n"), std::string::npos) << text;
}

TEST_F(SessionLogFileTest, MasksThePasswordACommandSetsAndItsEcho) {
    log.record(TrafficDirection::Sent, "dialup password send 2 dial-pw\r", false, true);
    log.record(TrafficDirection::Received, "dialup password send 2 dial-pw\r\n#", false, true);
    log.record(TrafficDirection::Sent, "router name dial\r", false, true);

    const std::string text = logText();
    EXPECT_EQ(text.find("dial-pw"), std::string::npos) << text;
    EXPECT_NE(text.find(" > dialup password send 2 ********\\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" < dialup password send 2 ********\\r\\n\n"), std::string::npos) << text;
    // Only the password is masked: a word it starts with stays.
    EXPECT_NE(text.find(" > router name dial\\r\n"), std::string::npos) << text;
}

// A slow line delivers a byte or a few at a time: each line is masked once it is whole, so no piece of a
// secret reaches the file, not even across lines.
TEST_F(SessionLogFileTest, MasksWholeLinesWhateverPiecesTheyCameIn) {
    log.setSecretKeys({{"password:", ""}, {"  send:", "password"}});
    const std::string reply = "bband password NEW-pw\r\n\r\n#";
    const std::string show = "show bband\r\npassword: OLD-pw\r\npassword\r\n  send: BLK-pw\r\n\r\n#";
    log.record(TrafficDirection::Sent, "bband password NEW-pw\r", false, true);
    for (const char c : reply) log.record(TrafficDirection::Received, std::string(1, c), false, true);
    log.record(TrafficDirection::Sent, "show bband\r", false, true);
    for (std::size_t at = 0; at < show.size(); at += 3)
        log.record(TrafficDirection::Received, show.substr(at, 3), false, true);
    log.record(TrafficDirection::Sent, "exit\r", false, true);

    const std::string text = logText();
    const std::string payload = Payload(text);
    for (const char* secret : {"NEW-pw", "OLD-pw", "BLK-pw"}) {
        EXPECT_EQ(payload.find(secret), std::string::npos) << secret << "\n" << text;
    }
    EXPECT_NE(text.find(" < bband password ********\\r\\n\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" < password: ********\\r\\n\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" <   send: ********\\r\\n\n"), std::string::npos) << text;
    // The prompt, held back until the next command ended the exchange.
    EXPECT_NE(text.find(" < #\n"), std::string::npos) << text;
}

// A reply cut by a write (a retry, the logout's "exit") at any byte: the piece before the write and the rest
// after it are one line for the mask, so the secret's line is masked to its end whichever byte the cut
// falls on, over either transport.
TEST(SessionLogCutTest, ASecretLineCutByAWriteAtAnyByteStaysMasked) {
    const std::string reply = "show mail 2\r\npassword: Mail Pw1 \"q\" \\b\r\n#mail password 2 Sec-2\r\n\r\n#";
    for (const bool telnet : {false, true}) {
        for (const char* write : {"show mail 2\r", "exit\r"}) {
            for (std::size_t cut = 0; cut <= reply.size(); ++cut) {
                SCOPED_TRACE(std::string(telnet ? "telnet " : "serial ") + write + " at " + std::to_string(cut));
                platform::testing::TempDir dir;
                std::error_code error;
                {
                    SessionLog log;
                    ASSERT_TRUE(log.open(dir.path() / "s.log", error)) << error.message();
                    log.setSecretKeys({{"password:", ""}});
                    log.record(TrafficDirection::Sent, "show mail 2\r", false, telnet);
                    log.record(TrafficDirection::Received, reply.substr(0, cut), false, telnet);
                    log.record(TrafficDirection::Sent, write, false, telnet);
                    log.record(TrafficDirection::Received, reply.substr(cut), false, telnet);
                }
                const std::string text = platform::testing::fileBytes(dir.path() / "s.log");
                const std::string payload = Payload(text);
                for (const char* secret : {"Mail", "Pw1", "Sec-2", "l Pw"}) {
                    EXPECT_EQ(payload.find(secret), std::string::npos) << secret << "\n" << text;
                }
                EXPECT_NE(payload.find("********"), std::string::npos) << text;
            }
        }
    }
}

// A save's items are the archive's text: the log of a save holds them as they are, whatever they look like.
TEST_F(SessionLogFileTest, WritesGetdataItemsAsTheyAre) {
    log.setSecretKeys({{"password:", ""}});
    log.record(TrafficDirection::Sent, "getdata 1\r", false, true);
    log.record(TrafficDirection::Received, "getdata 1\r\nbband password item-pw\r\npassword: item-2\r\n#",
               false, true);
    log.record(TrafficDirection::Sent, "show bband\r", false, true);
    log.record(TrafficDirection::Received, "show bband\r\npassword: shown-pw\r\n#", false, true);
    log.record(TrafficDirection::Sent, "exit\r", false, true);

    const std::string text = logText();
    EXPECT_NE(text.find(" < bband password item-pw\\r\\n\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" < password: item-2\\r\\n\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" < password: ********\\r\\n\n"), std::string::npos) << text;
}

TEST(SessionLogOpenTest, CreatesTheLogPrivateAndRefusesADevice) {
    platform::testing::TempDir dir;
    std::error_code error;
    {
        SessionLog log;
        const mode_t umask = ::umask(0);  // the widest umask: the file is private all the same
        ASSERT_TRUE(log.open(dir.path() / "new.log", error)) << error.message();
        ::umask(umask);
    }
    struct stat info {};
    ASSERT_EQ(::stat((dir.path() / "new.log").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    SessionLog device;
    EXPECT_FALSE(device.open("/dev/null", error));
}

// A log is never written through a symbolic link (another user may plant one in a shared folder, pointing at
// a file of ours or at a name to create), nor into another user's file or what is not a regular file; each
// refusal has its own cause, and what the name points at is untouched.
TEST(SessionLogOpenTest, RefusesLinksForeignFilesAndNonFilesNamingWhy) {
    platform::testing::TempDir dir;
    const auto victim = dir.write("victim", "mine\n");
    std::filesystem::create_symlink(victim, dir.path() / "to-victim.log");
    std::filesystem::create_symlink(dir.path() / "made-through-link", dir.path() / "dangling.log");
    const auto foreign = dir.write("foreign.log", "theirs\n");
    ASSERT_EQ(::chown(foreign.c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    const struct {
        const char* name;
        std::errc cause;
        const char* text;
    } cases[] = {
        {"to-victim.log", std::errc::too_many_symbolic_link_levels, "it is a symbolic link"},
        {"dangling.log", std::errc::too_many_symbolic_link_levels, "it is a symbolic link"},
        {"foreign.log", std::errc::operation_not_permitted, "the file belongs to another user"},
        {"fifo", std::errc::permission_denied, "not a regular file of your own"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SessionLog log;
        std::error_code error;
        EXPECT_FALSE(log.open(dir.path() / c.name, error));
        EXPECT_EQ(error, c.cause);
        EXPECT_TRUE(SessionLogRefusal(error).starts_with(c.text)) << SessionLogRefusal(error);
    }
    EXPECT_EQ(platform::testing::fileBytes(victim), "mine\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "made-through-link"));
    EXPECT_EQ(platform::testing::fileBytes(foreign), "theirs\n");
}

// A log of the user's own that others could read becomes the owner's alone before its first line, and the
// run is told once; a private one is appended to as it is, without a word.
TEST(SessionLogOpenTest, MakesAnExistingLogOfItsOwnPrivateAndSaysSo) {
    platform::testing::TempDir dir;
    for (const mode_t mode : {0644u, 0666u, 0640u, 0600u}) {
        SCOPED_TRACE(mode);
        const auto path = dir.write("existing.log", "earlier run\n");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        std::error_code error;
        {
            SessionLog log;
            ASSERT_TRUE(log.open(path, error)) << error.message();
            EXPECT_EQ(log.tightenedFrom(), mode == 0600u ? 0u : mode);
            char octal[8];
            std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(mode));
            EXPECT_EQ(log.openingNote(), mode == 0600u ? std::string()
                                                       : "the session log " + path.string() +
                                                             " could be read by others (mode " + octal +
                                                             "): it is now readable by its owner only (0600)");
        }
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        EXPECT_TRUE(platform::testing::fileBytes(path).starts_with("earlier run\n")) << "appended to, not replaced";
    }
}

}  // namespace
}  // namespace kvx::link
