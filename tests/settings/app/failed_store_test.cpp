// A router sheet whose store the device refuses part-way: the commands it accepted before the refusal stay in
// its working configuration, so the main dialog offers to commit them, the close commits or reverts them as
// any other change, and every close that does not restart the device logs out.
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

#include "settings/engine/run_state.h"
#include "shell_fixture.h"
#include "tests/ui/when_shown.h"

namespace kvx::testing {
namespace {

using Lines = std::vector<std::string>;

struct FailedStoreCase {
    const char* name;
    bool lan;
    const char* refused;     // the simulator's --error prefix
    const char* secondEdit;  // besides the router name: "lan0Address" (restart-marked) or "syslogFacility"
    const char* closeButton;
    const char* question;
    Lines closeCommands;  // what the close sends after the refused command
    const char* committedShow;
    const char* committedLine;  // a line the committed settings hold afterwards
};

void PrintTo(const FailedStoreCase& c, std::ostream* os) { *os << c.name; }

class FailedStoreTest : public ShellTest, public ::testing::WithParamInterface<FailedStoreCase> {};

TEST_P(FailedStoreTest, AcceptedCommandsArePendingAndTheCloseLogsOutUnlessItRestarts) {
    const FailedStoreCase& c = GetParam();
    ASSERT_TRUE(startReady(c.lan ? Port::Lan : Port::Serial, {"--error", c.refused}));
    const bool address = std::string_view(c.secondEdit) == "lan0Address";
    WhenShown sheet(QStringLiteral("CBbRtSheet"), [address](QWidget* shown) {
        SetText(shown, "routerName", QStringLiteral("office-2"));
        if (address) {
            SetText(shown, "lan0Address", QStringLiteral("192.168.0.7"));
        } else {
            auto* tabs = shown->findChild<QTabWidget*>(QStringLiteral("pageTabs"));
            tabs->setCurrentIndex(tabs->count() - 1);  // the syslog page
            SetText(shown, "syslogFacility", QStringLiteral("5"));
        }
        ClickIn(shown, "okButton");
    });
    ASSERT_TRUE(openRouterSheet("broadbandAreaButton", "menu186"));
    ASSERT_EQ(sheet.count(), 1);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("ライトエラー"));
    // What went through before the refusal is a change to commit or revert.
    EXPECT_EQ(settings::runState().settingsChanged, 1);
    EXPECT_EQ(settings::runState().restartCount, address ? 1 : 0);
    EXPECT_EQ(control<QPushButton>("exitButton")->text(), QStringLiteral("設定反映"));
    EXPECT_TRUE(control<QPushButton>("cancelButton")->isVisible());

    const Lines before = commands();
    const auto refused = std::find_if(before.rbegin(), before.rend(),
                                      [&c](const std::string& line) { return line.starts_with(c.refused); });
    ASSERT_NE(refused, before.rend());
    const std::size_t closeFrom = before.size();
    click(c.closeButton);
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown()[1].text, QString::fromUtf8(c.question));
    EXPECT_EQ(commandsSince(closeFrom), c.closeCommands);
    EXPECT_NE(CommittedReply(sim->lanAddress(), c.committedShow).find(c.committedLine), std::string::npos)
        << c.committedLine;
}

const char* const kRestartQuestion = "設定内容を反映後、リブートします。\r\nよろしいですか？";
const char* const kCommitQuestion = "設定内容を反映します。\r\nよろしいですか？";
const char* const kRevertQuestion = "設定情報を元に戻します。\r\nよろしいですか？";

FailedStoreCase Case(const char* name, bool lan, const char* kind) {
    const std::string_view k(kind);
    if (k == "restart")
        return {name,
                lan,
                "router name",
                "lan0Address",
                "exitButton",
                kRestartQuestion,
                {"action_mode select bband\\r", "savedata restart\\r"},
                "show router\r",
                "192.168.0.7/24\r\n"};
    if (k == "plain")
        return {name,
                lan,
                "syslog facility",
                "syslogFacility",
                "exitButton",
                kCommitQuestion,
                {"action_mode select bband\\r", "savedata\\r", "timeout enable\\r", "exit\\r"},
                "show router\r",
                "name: office-2\r\n"};
    return {name,
            lan,
            "router name",
            "lan0Address",
            "cancelButton",
            kRevertQuestion,
            {"savedata cancel\\r", "timeout enable\\r", "exit\\r"},
            "show router\r",
            "192.168.0.1/24\r\n"};
}

INSTANTIATE_TEST_SUITE_P(Close, FailedStoreTest,
                         ::testing::Values(Case("RestartCommitOverSerial", false, "restart"),
                                           Case("RestartCommitOverLan", true, "restart"),
                                           Case("PlainCommitOverSerial", false, "plain"),
                                           Case("PlainCommitOverLan", true, "plain"),
                                           Case("RevertOverSerial", false, "revert"),
                                           Case("RevertOverLan", true, "revert")),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvx::testing
