// ReadVersionInfo, the operating-mode names and commands, and the version number of a version text.
#include "settings/areas/version_info.h"

#include <gtest/gtest.h>

#include "scripted_exchange.h"
#include "settings/areas/record_parts.h"
#include "settings/engine/operating_modes.h"

namespace kvx::settings {
namespace {

using testing::ScriptedExchange;

// The reply begins with the echoed command. The WL0 line carries text past the address, so the
// wireless MAC shows the field's length limit.
const std::string kVersionReply =
    "show version\r\n"
    "Farmware Version 2.10\r\n"
    "HTTP Server Version 1.05\r\n"
    "Eth0 Mac Address 00:80:6d:12:34:56\r\n"
    "WL0 Mac Address 00:80:6d:12:34:57 (wireless side, long text beyond)\r\n"
    "Wireless Card Version 3.2.1\r\n"
    "Usb0 Mac Address 02:80:6d:12:34:58\r\n"
    "Usb1 Mac Address 02:80:6d:12:34:59\r\n";

TEST(ReadVersionInfo, ReadsTheModeAndEveryVersionText) {
    // deviceRecord() is shared by every test, so clearing it keeps an actionMode left by another
    // test from satisfying the check below.
    deviceRecord() = {};
    ScriptedExchange exchange;
    exchange.answer("show action_mode\r", "show action_mode\r\naction_mode: 2\r\n");
    exchange.answer("show version\r", kVersionReply);
    VersionInfo info;

    ASSERT_EQ(ReadVersionInfo(exchange, info), 0);

    // ReadVersionInfo sends exactly two commands: the mode query first with a 10000 ms timeout,
    // then the version query with 3000 ms.
    ASSERT_EQ(exchange.calls().size(), 2u);
    EXPECT_EQ(exchange.calls()[0].command, "show action_mode\r");
    EXPECT_EQ(exchange.calls()[0].timeoutMs, 10000u);
    EXPECT_EQ(exchange.calls()[1].command, "show version\r");
    EXPECT_EQ(exchange.calls()[1].timeoutMs, 3000u);
    EXPECT_EQ(deviceRecord().main.actionMode, 2);
    // Each version field keeps the text after its label, so "Farmware Version 2.10" gives "Version
    // 2.10", which VersionNumber then parses to 2.10.
    EXPECT_EQ(info.firmware, "Version 2.10");
    EXPECT_EQ(info.webPage, "Version 1.05");
    EXPECT_EQ(info.lanMac, "00:80:6d:12:34:56");
    EXPECT_EQ(info.wirelessMac, "00:80:6d:12:34:57 (wireless sid") << "MAC texts keep at most 31 bytes";
    EXPECT_EQ(info.wirelessCard, "Version 3.2.1");
    EXPECT_EQ(info.usbDeviceMac, "02:80:6d:12:34:58");
    EXPECT_EQ(info.usbPcMac, "02:80:6d:12:34:59");
    EXPECT_DOUBLE_EQ(VersionNumber(info.firmware), 2.10);
}

TEST(ReadVersionInfo, KeepsAnUnknownWirelessCardAsItIs) {
    ScriptedExchange exchange;
    // This reply has no echoed command line, so parsing does not depend on one.
    exchange.answer("show action_mode\r", "action_mode: 0\r\n");
    exchange.answer("show version\r", "Wireless Card Version UNKNOWN card\r\n");
    VersionInfo info;
    ASSERT_EQ(ReadVersionInfo(exchange, info), 0);
    // "3.2.1" keeps its "Version " prefix, but an UNKNOWN card keeps only the text after that
    // word.
    EXPECT_EQ(info.wirelessCard, "UNKNOWN card");
}

TEST(ReadVersionInfo, FailsWhenEitherCommandFails) {
    // Each pass fails one of the two commands, and either failure makes ReadVersionInfo return -1.
    for (const std::string failing : {"show action_mode\r", "show version\r"}) {
        SCOPED_TRACE(failing);
        ScriptedExchange exchange;
        exchange.failOn(failing);
        VersionInfo info;
        EXPECT_EQ(ReadVersionInfo(exchange, info), -1);
    }
}

// Parsing starts at index 8, just after "Version ". "Version" is too short and gives 0, "x" gives
// 0, and in "Version  3.5abc" the extra space is skipped and the letters after 3.5 are ignored.
TEST(VersionNumber, ReadsFromTheNinthCharacter) {
    const struct {
        std::string text;
        double expected;
    } cases[] = {{"Version 1.23", 1.23}, {"Version 2", 2.0}, {"Version", 0.0},
                 {"Version x", 0.0},     {"", 0.0},          {"Version  3.5abc", 3.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(VersionNumber(c.text), c.expected);
    }
}

// Modes 0 to 3 each have a keyword and a select command built from it. Modes 4 and -1 give empty
// text for both.
TEST(OperatingModes, KeywordsItemsAndSelectCommands) {
    const struct {
        int mode;
        std::string keyword, command;
    } cases[] = {
        {0, "ta", "action_mode select ta\r"},
        {1, "dialup", "action_mode select dialup\r"},
        {2, "bband", "action_mode select bband\r"},
        {3, "access", "action_mode select access\r"},
        {4, "", ""},
        {-1, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(ActionModeKeyword(c.mode), c.keyword);
        EXPECT_EQ(ActionModeSelectCommand(c.mode), c.command);
    }
    // The combo list holds four items, as many as the modes that have a keyword.
    EXPECT_EQ(ActionModeComboItems(),
              (std::vector<std::string>{"ＴＡモード", "ダイヤルアップルータモード",
                                        "ブロードバンドルータモード", "アクセスポイントモード"}));
}

}  // namespace
}  // namespace kvx::settings
