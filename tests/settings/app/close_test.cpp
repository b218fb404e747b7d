// The operating-mode choice and the close: commit with or without restart, revert, the close box, Cancel at
// either question, the error code and its messages.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

#include "settings/areas/close_sequence.h"
#include "settings/engine/run_state.h"
#include "tests/settings/app/shell_fixture.h"
#include "tests/ui/wait_until.h"
#include "tests/ui/when_shown.h"

namespace kvx::testing {
namespace {

using ui::MessageAnswer;
using ui::MessageIcon;

const QString kCommitQuestion = QStringLiteral("設定内容を反映します。\r\nよろしいですか？");
const QString kRestartQuestion = QStringLiteral("設定内容を反映後、リブートします。\r\nよろしいですか？");
const QString kRevertQuestion = QStringLiteral("設定情報を元に戻します。\r\nよろしいですか？");

// The commands from the first occurrence of `first` on.
std::vector<std::string> From(const std::vector<std::string>& all, const std::string& first) {
    const auto at = std::find(all.begin(), all.end(), first);
    return {at, all.end()};
}

struct ModeRun {
    const char* name;
    bool lan;
    int mode;
    const char* select;  // the mode command as the device logs it
};

void PrintTo(const ModeRun& c, std::ostream* os) { *os << c.name; }

class ModeRunTest : public ShellTest, public ::testing::WithParamInterface<ModeRun> {};

// A run that changes the password and chooses a mode, then commits: a new mode needs the restart commit and
// ends without logging out; the device's own mode commits plainly and logs out. The next run finds the mode.
TEST_P(ModeRunTest, CommitsTheModeAndTheChanges) {
    const ModeRun& c = GetParam();
    ASSERT_TRUE(startReady(c.lan ? Port::Lan : Port::Serial));
    changePassword({}, QStringLiteral("pw1"), QStringLiteral("pw1"));
    control<QComboBox>("modeCombo")->setCurrentIndex(c.mode);
    EXPECT_EQ(control<QPushButton>("exitButton")->text(), QStringLiteral("設定反映"));
    click("exitButton");
    ASSERT_TRUE(waitForEnd());

    const bool restart = c.mode != 2;
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown().front().text, restart ? kRestartQuestion : kCommitQuestion);
    EXPECT_EQ(messages.shown().front().icon, MessageIcon::Question);
    EXPECT_EQ(messages.shown().front().caption, productTitle());
    const std::vector<std::string> tail = From(commands(), "administrator password pw1\\r");
    const std::vector<std::string> expected =
        restart ? std::vector<std::string>{"administrator password pw1\\r", c.select, "savedata restart\\r"}
                : std::vector<std::string>{"administrator password pw1\\r", c.select, "savedata\\r",
                                           "timeout enable\\r", "exit\\r"};
    EXPECT_EQ(tail, expected);

    // The device kept what was committed.
    window.reset();
    startWindow();
    ASSERT_TRUE(window->connected());
    EXPECT_EQ(control<QComboBox>("modeCombo")->currentIndex(), c.mode);
    changePassword(QStringLiteral("pw1"), QStringLiteral("pw2"), QStringLiteral("pw2"));
    EXPECT_EQ(CountOf(commands(), "administrator password pw2\\r"), 1U);
}

INSTANTIATE_TEST_SUITE_P(
    Close, ModeRunTest,
    ::testing::Values(ModeRun{"TaOverSerial", false, 0, "action_mode select ta\\r"},
                      ModeRun{"DialupOverLan", true, 1, "action_mode select dialup\\r"},
                      ModeRun{"BroadbandOverSerial", false, 2, "action_mode select bband\\r"},
                      ModeRun{"AccessPointOverLan", true, 3, "action_mode select access\\r"}),
    [](const auto& info) { return std::string(info.param.name); });

// The commit question keeps its text, and its details list what the commit makes permanent: every set
// command the device accepted in this run, in order, a password masked, then the mode command.
TEST_F(ShellTest, TheCommitQuestionListsEveryStoredCommandWithPasswordsMasked) {
    ASSERT_TRUE(startReady(Port::Lan));
    changePassword({}, QStringLiteral("pw1"), QStringLiteral("pw1"));
    WhenShown sheet(QStringLiteral("CBbRtSheet"), [](QWidget* shown) {
        shown->findChild<QLineEdit*>(QStringLiteral("routerName"))->setText(QStringLiteral("office-1"));
        shown->findChild<QTabWidget*>(QStringLiteral("pageTabs"))->setCurrentIndex(2);  // the wireless page
        shown->findChild<QLineEdit*>(QStringLiteral("essId"))->setText(QStringLiteral("lab-net"));
        ClickIn(shown, "okButton");
    });
    ASSERT_TRUE(openRouterSheet("broadbandAreaButton", "menu186"));
    ASSERT_EQ(sheet.count(), 1);
    control<QComboBox>("modeCombo")->setCurrentIndex(1);

    messages.queueAnswer(MessageAnswer::Cancel);
    click("exitButton");
    ASSERT_TRUE(WaitUntil([this] { return messages.shown().size() == 1; }));
    click("exitButton");
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(messages.shown().size(), 2);
    const QString details = QStringLiteral(
        "administrator password ********\n"
        "router name office-1\n"
        "wireless ess_id lab-net\n"
        "action_mode select dialup\n");
    for (const ui::ShownMessage& shown : messages.shown()) {
        EXPECT_EQ(shown.text, kRestartQuestion);
        EXPECT_EQ(shown.details, details) << "asked again after Cancel, with the same list";
    }
    EXPECT_EQ(CountOf(commands(), "administrator password pw1\\r"), 1U) << "the device got the password itself";
    EXPECT_EQ(commands().back(), "savedata restart\\r");
}

// The commands went out as CP932 bytes; the list shows their Japanese text as the user typed it, from a
// sheet and from a table dialog alike.
TEST_F(ShellTest, TheCommitQuestionListsJapaneseValuesAsTyped) {
    ASSERT_TRUE(startReady(Port::Serial));
    WhenShown sheet(QStringLiteral("CBbRtSheet"), [](QWidget* shown) {
        shown->findChild<QLineEdit*>(QStringLiteral("routerName"))->setText(QStringLiteral("東京支店"));
        ClickIn(shown, "okButton");
    });
    ASSERT_TRUE(openRouterSheet("broadbandAreaButton", "menu186"));
    WhenShown hosts(QStringLiteral("CHostDlg"), [](QWidget* shown) {
        SetText(shown, "number", QStringLiteral("1"));
        SetText(shown, "address", QStringLiteral("192.168.0.9"));
        SetText(shown, "host-name", QStringLiteral("ｻｰﾊﾞ事務所"));
        ClickIn(shown, "addButton");
    });
    answerWindow(
        "menu186",
        [](QWidget* menu) {
            ClickIn(menu, "dnsButton");
            ClickIn(menu, "backButton");
        },
        [this] { click("broadbandAreaButton"); });
    ASSERT_EQ(hosts.count(), 1);

    click("exitButton");
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(messages.shown().size(), 1);
    const QString details = messages.shown().front().details;
    EXPECT_TRUE(details.startsWith(QStringLiteral("router name 東京支店\nhost add 1 192.168.0.9 ｻｰﾊﾞ事務所\n")))
        << details.toStdString();
    EXPECT_EQ(CountOf(commands(), "router name \\x93\\x8c\\x8b\\x9e\\x8ex\\x93X\\r"), 1U);
}

TEST_F(ShellTest, CloseWithoutChangesOnlyLogsOut) {
    ASSERT_TRUE(startReady(Port::Lan));
    const std::size_t before = commands().size();
    click("exitButton");
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(commandsSince(before), (std::vector<std::string>{"timeout enable\\r", "exit\\r"}));
}

struct RevertCase {
    const char* name;
    bool closeBox;  // the window's close box instead of "ｷｬﾝｾﾙ"
};

void PrintTo(const RevertCase& c, std::ostream* os) { *os << c.name; }

class RevertTest : public ShellTest, public ::testing::WithParamInterface<RevertCase> {};

TEST_P(RevertTest, AsksTheRevertQuestionAndRevertsBeforeLoggingOut) {
    ASSERT_TRUE(startReady(Port::Serial));
    changePassword({}, QStringLiteral("secret"), QStringLiteral("secret"));
    control<QComboBox>("modeCombo")->setCurrentIndex(3);
    if (GetParam().closeBox)
        window->close();
    else
        click("cancelButton");
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown().front().text, kRevertQuestion);
    EXPECT_EQ(From(commands(), "administrator password secret\\r"),
              (std::vector<std::string>{"administrator password secret\\r", "savedata cancel\\r",
                                        "timeout enable\\r", "exit\\r"}));
    EXPECT_EQ(settings::runState().settingsChanged, 0);
    EXPECT_EQ(settings::runState().restartCount, 0);
    EXPECT_TRUE(settings::runState().storedCommands.empty()) << "nothing reverted is listed any more";
    EXPECT_TRUE(messages.shown().front().details.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Close, RevertTest,
                         ::testing::Values(RevertCase{"CancelButton", false}, RevertCase{"CloseBox", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CancelCase {
    const char* name;
    const char* button;
    const char* question;
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class CancelQuestionTest : public ShellTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelQuestionTest, KeepsTheProgramOpenAndAsksAgainAtTheNextClose) {
    const CancelCase& c = GetParam();
    ASSERT_TRUE(startReady(Port::Lan));
    control<QComboBox>("modeCombo")->setCurrentIndex(1);
    const std::size_t before = commands().size();

    messages.queueAnswer(MessageAnswer::Cancel);
    click(c.button);
    ASSERT_TRUE(WaitUntil([this] { return messages.shown().size() == 1; }));
    EXPECT_EQ(messages.shown()[0].text, QString::fromUtf8(c.question));
    EXPECT_FALSE(window->hasEnded());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(control<QPushButton>("exitButton")->text(), QStringLiteral("設定反映"));
    for (const char* command : {"savedata\\r", "savedata restart\\r", "savedata cancel\\r", "exit\\r"})
        EXPECT_EQ(CountOf(commandsSince(before), command), 0U) << command;

    click(c.button);
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown()[1].text, QString::fromUtf8(c.question));
}

INSTANTIATE_TEST_SUITE_P(
    Close, CancelQuestionTest,
    ::testing::Values(CancelCase{"Commit", "exitButton",
                                 "設定内容を反映後、リブートします。\r\nよろしいですか？"},
                      CancelCase{"Revert", "cancelButton", "設定情報を元に戻します。\r\nよろしいですか？"}),
    [](const auto& info) { return std::string(info.param.name); });

// After a cancelled commit the mode command stays sent, and the close box then asks to revert.
TEST_F(ShellTest, CloseBoxAfterACancelledCommitAsksToRevert) {
    ASSERT_TRUE(startReady(Port::Lan));
    control<QComboBox>("modeCombo")->setCurrentIndex(0);
    messages.queueAnswer(MessageAnswer::Cancel);
    click("exitButton");
    ASSERT_TRUE(WaitUntil([this] { return messages.shown().size() == 1; }));
    EXPECT_EQ(CountOf(commands(), "action_mode select ta\\r"), 1U);
    window->close();
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown()[1].text, kRevertQuestion);
    EXPECT_EQ(CountOf(commands(), "savedata cancel\\r"), 1U);
}

// A restart still pending without a change to commit (nothing ever sets that now, but a close must not
// trust it): the close asks nothing and commits nothing, and still logs out, since only a device that
// restarts ends the session itself.
TEST_F(ShellTest, PendingRestartWithoutChangesStillLogsOut) {
    ASSERT_TRUE(startReady(Port::Lan));
    const std::size_t before = commands().size();
    settings::runState().restartCount = 1;
    click("exitButton");
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(commandsSince(before), (std::vector<std::string>{"timeout enable\\r", "exit\\r"}));
}

struct RestartCommitCase {
    const char* name;
    bool lan;
    const char* fault;              // the simulator's fault option for "savedata restart"
    const char* message;            // the close's message after the question; "" none
    std::vector<std::string> tail;  // what the close sends from the mode command on
};

void PrintTo(const RestartCommitCase& c, std::ostream* os) { *os << c.name; }

class RestartCommitTest : public ShellTest, public ::testing::WithParamInterface<RestartCommitCase> {};

// Silence after "savedata restart" is the restart itself: nothing is shown and nothing follows. The device's
// explicit refusal means nothing was committed and the device stays logged in: the commit's message with 4,
// and the close logs out.
TEST_P(RestartCommitTest, OnlyARefusalFailsTheCommitAndThenTheCloseLogsOut) {
    const RestartCommitCase& c = GetParam();
    ASSERT_TRUE(startReady(c.lan ? Port::Lan : Port::Serial, {c.fault, "savedata restart"}));
    control<QComboBox>("modeCombo")->setCurrentIndex(0);
    click("exitButton");
    ASSERT_TRUE(waitForEnd());
    ASSERT_FALSE(messages.shown().isEmpty());
    EXPECT_EQ(messages.shown().front().text, kRestartQuestion);
    if (*c.message == '\0') {
        EXPECT_EQ(messages.shown().size(), 1);
    } else {
        ASSERT_EQ(messages.shown().size(), 2);
        EXPECT_EQ(messages.shown()[1].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.shown()[1].icon, MessageIcon::Stop);
    }
    EXPECT_EQ(From(commands(), "action_mode select ta\\r"), c.tail);
}

const std::vector<std::string> kRefusedRestartTail = {"action_mode select ta\\r", "savedata restart\\r",
                                                      "timeout enable\\r", "exit\\r"};

INSTANTIATE_TEST_SUITE_P(
    Close, RestartCommitTest,
    ::testing::Values(
        RestartCommitCase{
            "SilenceOverSerial", false, "--silent", "", {"action_mode select ta\\r", "savedata restart\\r"}},
        RestartCommitCase{"RefusedOverSerial", false, "--error", "設定情報を反映できませんでした。(04)",
                          kRefusedRestartTail},
        RestartCommitCase{"RefusedOverLan", true, "--error", "設定情報を反映できませんでした。(04)",
                          kRefusedRestartTail}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailedCloseCase {
    const char* name;
    bool lan;
    std::vector<std::string> simArgs;
    bool change;         // change the password first
    const char* button;  // how the window is closed
    const char* message;
};

void PrintTo(const FailedCloseCase& c, std::ostream* os) { *os << c.name; }

class FailedCloseTest : public ShellTest, public ::testing::WithParamInterface<FailedCloseCase> {};

TEST_P(FailedCloseTest, ShowsTheMessageOfItsErrorCodeAndEndsAnyway) {
    const FailedCloseCase& c = GetParam();
    ASSERT_TRUE(startReady(c.lan ? Port::Lan : Port::Serial, c.simArgs));
    if (c.change) changePassword({}, QStringLiteral("pw"), QStringLiteral("pw"));
    click(c.button);
    ASSERT_TRUE(waitForEnd());
    ASSERT_FALSE(messages.shown().isEmpty());
    const ui::ShownMessage& last = messages.shown().back();
    EXPECT_EQ(last.text, QString::fromUtf8(c.message));
    EXPECT_EQ(last.icon, MessageIcon::Stop);
    EXPECT_EQ(last.ownerName, QStringLiteral("waitDialog"));
}

// A refused commit command is waited for until its time-out over telnet (its error word only counts once the
// awaited answer arrived), so those cases run over the serial console, where the error word ends the wait.
const FailedCloseCase kFailedCloses[] = {
    {"LogoutRefused", true, {"--error", "exit"}, false, "exitButton", "正常に終了できませんでした。"},
    {"TimeoutEnableRefused",
     true,
     {"--error", "timeout enable"},
     false,
     "exitButton",
     "正常に終了できませんでした。"},
    {"RevertRefused",
     false,
     {"--error", "savedata cancel"},
     true,
     "cancelButton",
     "設定情報を復元できませんでした。(02)"},
    {"CommitRefused",
     false,
     {"--error", "savedata"},
     true,
     "exitButton",
     "設定情報を反映できませんでした。(04)"},
    {"CommitAndLogoutRefused",
     false,
     {"--error", "savedata", "--error", "exit"},
     true,
     "exitButton",
     "設定情報を反映できませんでした。(05)"},
    {"ModeSelectRefused",
     true,
     {"--error", "action_mode select"},
     true,
     "exitButton",
     "動作モードを設定できませんでした。(08)"},
};

INSTANTIATE_TEST_SUITE_P(Close, FailedCloseTest, ::testing::ValuesIn(kFailedCloses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CloseErrorMessage, NamesTheMostImportantFailure) {
    const std::pair<int, const char*> cases[] = {
        {0, ""},
        {1, "正常に終了できませんでした。"},
        {2, "設定情報を復元できませんでした。(02)"},
        {3, "設定情報を復元できませんでした。(03)"},
        {4, "設定情報を反映できませんでした。(04)"},
        {5, "設定情報を反映できませんでした。(05)"},
        {8, "動作モードを設定できませんでした。(08)"},
        {9, "動作モードを設定できませんでした。(09)"},
        {12, "設定情報を反映できませんでした。(0c)"},
        {13, "設定情報を反映できませんでした。(0d)"},
    };
    for (const auto& [code, message] : cases) EXPECT_EQ(settings::CloseErrorMessage(code), message) << code;
}

}  // namespace
}  // namespace kvx::testing
