// How the session log writes traffic: bytes escaped so that the file stays one line per piece and byte-exact,
// telnet option commands named even when a read cuts one in two, and the login password masked wherever it
// appears.
#include <gtest/gtest.h>

#include "link/session_log.h"
#include "tests/platform/temp_dir.h"

namespace kvx::link {
namespace {

TEST(SessionLogTest, DescribesBytesAndOptionCommands) {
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
        {"serial 0xFF is data", {"\xff\xfb\x03"}, false, "\\xff\\xfb\\x03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string pending, text;
        for (const auto& piece : c.pieces) text += DescribeTraffic(piece, c.telnet, pending);
        EXPECT_EQ(text, c.text);
        EXPECT_TRUE(pending.empty());
    }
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

TEST_F(SessionLogFileTest, MasksTheSecretInBothDirections) {
    log.record(TrafficDirection::Sent, "hunter2\r", true, true);
    log.record(TrafficDirection::Received, "\r\nhunter2\r\n#", false, true);
    log.record(TrafficDirection::Sent, "show\r", false, true);

    const std::string text = logText();
    EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
    EXPECT_NE(text.find(" > ********\\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" < \\r\\n\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" < ********\\r\\n\n"), std::string::npos) << text;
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

}  // namespace
}  // namespace kvx::link
