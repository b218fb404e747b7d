// The maintenance commands of the menu bar: version information, initialise, administrator password and
// utility information. (The clock dialog is clock_dialog_test.cpp.)
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "settings/engine/run_state.h"
#include "tests/settings/app/shell_fixture.h"
#include "tests/ui/when_shown.h"

namespace kvx::testing {
namespace {

using ui::MessageIcon;

// The version dialog is opened twice. Each time all seven edits must be read-only and show the
// expected texts, and each opening must query the device again rather than reuse the first
// answers.
TEST_F(ShellTest, VersionInformationShowsTheSevenTextsReadAnewEachTime) {
    // Only the firmware version and the LAN MAC are passed to the simulator. The other five
    // expected texts are not set by arguments here.
    ASSERT_TRUE(startReady(Port::Lan, {"--firmware", "2.31", "--mac", "00:80:6d:90:70:01"}));
    // Commands sent before this point come from start-up. Counting from here lets commandsSince
    // see only what the two openings send.
    const std::size_t before = commands().size();
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"firmwareVersion", "Version 2.31"},     {"webVersion", "Version 1.00"},
        {"lanMac", "00:80:6d:90:70:01"},         {"wirelessMac", "00:80:6d:90:70:02"},
        {"wirelessCardVersion", "Version 2.11"}, {"usbDeviceMac", "00:80:6d:90:70:03"},
        {"usbPcMac", "00:80:6d:90:70:04"},
    };
    // A second round is what proves the texts are read anew. The command check after the loop
    // expects the query pair twice.
    for (int round = 0; round < 2; ++round) {
        std::vector<QString> shown;
        answerWindow(
            "versionDialog",
            [&](QWidget* dialog) {
                for (const auto& [name, text] : expected) {
                    auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
                    // A missing edit still adds one entry, so shown stays aligned with expected.
                    // The missing edit then fails on its own name instead of shifting every later
                    // comparison.
                    shown.push_back(edit ? edit->text() : QStringLiteral("<missing>"));
                    if (edit) {
                        EXPECT_TRUE(edit->isReadOnly()) << name;
                    }
                }
                // OK closes the dialog, so the next round can open it again from the menu.
                ClickIn(dialog, "okButton");
            },
            [this] { triggerMenu("versionAction"); });
        // This guards the indexed comparison below against reading past the end of shown.
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(shown[i], QString::fromUtf8(expected[i].second)) << expected[i].first;
    }
    // Each opening sends exactly two commands in this order, "show action_mode" then "show
    // version". Two rounds give four.
    EXPECT_EQ(commandsSince(before), (std::vector<std::string>{"show action_mode\\r", "show version\\r",
                                                               "show action_mode\\r", "show version\\r"}));
    // Neither opening may raise a message box.
    EXPECT_TRUE(messages.shown().isEmpty());
}

// The name is also the generated test suffix. A null radio means no option is clicked before
// initialise. The command is the only command expected after start-up.
struct InitialiseCase {
    const char* name;
    bool lan;
    const char* radio;  // nullptr: no choice made
    const char* command;
};

// This makes gtest print the case name instead of the raw bytes of the struct.
void PrintTo(const InitialiseCase& c, std::ostream* os) { *os << c.name; }

class InitialiseTest : public ShellTest, public ::testing::WithParamInterface<InitialiseCase> {};

TEST_P(InitialiseTest, SendsTheRestartAndClosesWithoutLoggingOut) {
    const InitialiseCase& c = GetParam();
    ASSERT_TRUE(startReady(c.lan ? Port::Lan : Port::Serial));
    const std::size_t before = commands().size();
    answerWindow(
        "initialiseDialog",
        [&c](QWidget* dialog) {
            // The null-radio case covers the default. With no choice made, the expected command is
            // the same as choosing part.
            if (c.radio) ClickIn(dialog, c.radio);
            ClickIn(dialog, "initialiseButton");
        },
        [this] { triggerMenu("initialiseAction"); });
    // After initialise the window ends on its own. It must be marked to skip logout, and only the
    // restart command may be sent.
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(window->skipsLogout());
    EXPECT_EQ(commandsSince(before), std::vector<std::string>{c.command});
    EXPECT_TRUE(messages.shown().isEmpty());
    // The device's reply to the restart is expected to be echoed in the debug pane.
    EXPECT_TRUE(control<QPlainTextEdit>("debugPane")->toPlainText().contains(QStringLiteral("init ok")));
}

// The three cases map as follows: serial with no choice sends "restart part", LAN with allRadio
// sends "restart all", and LAN with partRadio sends "restart part".
INSTANTIATE_TEST_SUITE_P(
    Maintenance, InitialiseTest,
    ::testing::Values(InitialiseCase{"NoChoiceOverSerial", false, nullptr, "restart part\\r"},
                      InitialiseCase{"FactoryOverLan", true, "allRadio", "restart all\\r"},
                      InitialiseCase{"PartOverLan", true, "partRadio", "restart part\\r"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, InitialiseAfterAChangeAsksToRevertTheRestartingDevice) {
    ASSERT_TRUE(startReady(Port::Lan));
    // An empty old password and "pw" twice makes one pending change. That pending change is what
    // triggers the revert question on initialise.
    changePassword({}, QStringLiteral("pw"), QStringLiteral("pw"));
    answerWindow(
        "initialiseDialog", [](QWidget* dialog) { ClickIn(dialog, "initialiseButton"); },
        [this] { triggerMenu("initialiseAction"); });
    ASSERT_TRUE(waitForEnd());
    // The two messages are the revert question and the failure with code (02), in that order.
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("設定情報を元に戻します。\r\nよろしいですか？"));
    // The device went away with its restart, so the revert cannot reach it.
    EXPECT_EQ(messages.shown()[1].text, QStringLiteral("設定情報を復元できませんでした。(02)"));
    // This counts over every command since start, not since a baseline. No exit may have been sent
    // at any point.
    EXPECT_EQ(CountOf(commands(), "exit\\r"), 0U);
}

TEST_F(ShellTest, InitialiseBackSendsNothing) {
    ASSERT_TRUE(startReady(Port::Lan));
    const std::size_t before = commands().size();
    answerWindow(
        "initialiseDialog",
        [](QWidget* dialog) {
            // The dialog opens with neither option checked. That is why the null-radio case above
            // has to fall back to a default.
            for (const char* name : {"allRadio", "partRadio"})
                EXPECT_FALSE(dialog->findChild<QAbstractButton*>(QString::fromLatin1(name))->isChecked())
                    << name;
            ClickIn(dialog, "backButton");
        },
        [this] { triggerMenu("initialiseAction"); });
    // Back must leave the window running and not marked to skip logout, and it must send nothing.
    EXPECT_FALSE(window->hasEnded());
    EXPECT_FALSE(window->skipsLogout());
    EXPECT_TRUE(commandsSince(before).empty());
}

// One running window, password changes in a row: each step's edits, the input message it must show (if
// any), and the command it must send (if any).
TEST_F(ShellTest, AdministratorPasswordChecksItsEditsAndSendsOnlyAChange) {
    ASSERT_TRUE(startReady(Port::Lan));
    const struct {
        const char* oldText;
        const char* newText;
        const char* reentry;
        const char* message;
        const char* command;
    } steps[] = {
        {"x", "abc", "abc", "古いパスワードの入力に間違いがあります。", nullptr},
        {"", "abc", "abd", "新しいパスワードの入力に間違いがあります。", nullptr},
        {"", "ab\ncd", "ab\ncd", "新しいパスワードの入力に間違いがあります。", nullptr},
        {"", "ab\x01", "ab\x01", "新しいパスワードの入力に間違いがあります。", nullptr},
        {"", "abc", "abc", nullptr, "administrator password abc\\r"},
        {"ABC", "x", "x", "古いパスワードの入力に間違いがあります。", nullptr},  // exact, case-sensitive
        {"abc", "abc", "abc", nullptr, nullptr},  // no difference: nothing sent
        {"abc", "", "", nullptr, "administrator password \\r"},
    };
    // The steps share one window and run in order. Once the fifth step sets "abc", later steps
    // must give "abc" as the old password, so "ABC" fails.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.newText);
        const qsizetype shownBefore = messages.shown().size();
        const std::size_t before = commands().size();
        changePassword(QString::fromUtf8(step.oldText), QString::fromUtf8(step.newText),
                       QString::fromUtf8(step.reentry));
        // A rejected step shows exactly one plain message. Its caption is the product title and it
        // is owned by the password dialog.
        if (step.message) {
            ASSERT_EQ(messages.shown().size(), shownBefore + 1);
            const ui::ShownMessage& shown = messages.shown().back();
            EXPECT_EQ(shown.text, QString::fromUtf8(step.message));
            EXPECT_EQ(shown.icon, MessageIcon::None);
            EXPECT_EQ(shown.caption, productTitle());
            EXPECT_EQ(shown.ownerName, QStringLiteral("passwordDialog"));
        } else {
            EXPECT_EQ(messages.shown().size(), shownBefore);
        }
        const std::vector<std::string> sent = commandsSince(before);
        // Every opening reads the current password first.
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front(), "show router\\r");
        // Only steps with a command send a second command. The unchanged "abc" to "abc" step sends
        // only the read.
        EXPECT_EQ(sent.size(), step.command ? 2U : 1U);
        if (step.command && sent.size() == 2) {
            EXPECT_EQ(sent[1], step.command);
        }
    }
    // Two steps sent a command, the fifth and the last, so two changes are pending. The exit
    // button is relabelled for the commit.
    EXPECT_EQ(settings::runState().settingsChanged, 2);
    EXPECT_EQ(control<QPushButton>("exitButton")->text(), QStringLiteral("設定反映"));
}

// All three edits are masked and limited to 8 characters. Help is opened once from the button and
// once from F1.
TEST_F(ShellTest, AdministratorPasswordEditsAreMaskedAndHoldEightCharacters) {
    ASSERT_TRUE(startReady(Port::Lan));
    answerWindow(
        "passwordDialog",
        [this](QWidget* dialog) {
            for (const char* name : {"oldPassword", "newPassword", "reentryPassword"}) {
                auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
                ASSERT_NE(edit, nullptr) << name;
                EXPECT_EQ(edit->echoMode(), QLineEdit::Password) << name;
                EXPECT_EQ(edit->maxLength(), 8) << name;
            }
            ClickIn(dialog, "helpButton");
            // The dialog is made the active window before the F1 key is sent, so the key goes to
            // it as it would for a user.
            QApplication::setActiveWindow(dialog);
            QTest::keyClick(dialog, Qt::Key_F1);
            ClickIn(dialog, "backButton");
        },
        [this] { triggerMenu("passwordAction"); });
    // Both help routes must open the same fragment, "38".
    ASSERT_EQ(helpOpened.size(), 2U);
    EXPECT_EQ(helpOpened[0].fragment(), QStringLiteral("38"));
    EXPECT_EQ(helpOpened[1].fragment(), QStringLiteral("38"));
}

struct DeviceErrorCase {
    const char* name;
    std::vector<std::string> simArgs;
    const char* action;
    const char* dialog;
    const char* message;
    int pending = 0;  // 1 when a command the device accepted before the refusal waits to be committed
};

void PrintTo(const DeviceErrorCase& c, std::ostream* os) { *os << c.name; }

class DeviceErrorTest : public ShellTest, public ::testing::WithParamInterface<DeviceErrorCase> {};

// A refused read shows "リードエラー" and the dialog never opens; a refused write shows "ライトエラー" and
// the dialog closes, counting as a change only what the device accepted before the refusal (the clock's
// new action before its refused server).
TEST_P(DeviceErrorTest, ShowsTheDeviceErrorAndCountsOnlyWhatWasAccepted) {
    const DeviceErrorCase& c = GetParam();
    ASSERT_TRUE(startReady(Port::Lan, c.simArgs));
    int shown = 0;
    // The answer fills only the controls this dialog has; findChild returns null for the rest. The
    // password dialog gets both new-password edits, and the clock dialog gets the server action
    // and "ntp" as daytime server. Update is then pressed in either case.
    WhenShown answer(QString::fromLatin1(c.dialog), [&shown](QWidget* dialog) {
        ++shown;
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("newPassword"))) edit->setText("pw");
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("reentryPassword")))
            edit->setText("pw");
        if (auto* server = dialog->findChild<QAbstractButton*>(QStringLiteral("actionServer")))
            server->click();
        if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("daytimeServer"))) edit->setText("ntp");
        ClickIn(dialog, "updateButton");
    });
    triggerMenu(c.action);
    // Exactly one message is expected, the device error with the Stop icon. No other box may
    // appear.
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown().front().text, QString::fromUtf8(c.message));
    EXPECT_EQ(messages.shown().front().icon, MessageIcon::Stop);
    // The dialog count is derived from the message. "リードエラー" means the read failed before opening,
    // so 0. A write error means the dialog was shown once.
    EXPECT_EQ(shown, c.message == std::string("リードエラー") ? 0 : 1);
    // Only ClockWrite has pending set to 1, because the new action was accepted before the server
    // was refused. The exit button text follows from that count.
    EXPECT_EQ(settings::runState().settingsChanged, c.pending);
    EXPECT_EQ(control<QPushButton>("exitButton")->text(),
              c.pending ? QStringLiteral("設定反映") : QStringLiteral("終了"));
}

// "--error" followed by a command prefix makes the simulator refuse that command, either the read
// or the write that each case targets.
INSTANTIATE_TEST_SUITE_P(
    Maintenance, DeviceErrorTest,
    ::testing::Values(
        DeviceErrorCase{
            "PasswordRead", {"--error", "show router"}, "passwordAction", "passwordDialog", "リードエラー"},
        DeviceErrorCase{"PasswordWrite",
                        {"--error", "administrator password"},
                        "passwordAction",
                        "passwordDialog",
                        "ライトエラー"},
        DeviceErrorCase{"ClockRead", {"--error", "show time"}, "clockAction", "clockDialog", "リードエラー"},
        DeviceErrorCase{
            "ClockWrite", {"--error", "daytime server"}, "clockAction", "clockDialog", "ライトエラー", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, UtilityInformationShowsTheVersion) {
    ASSERT_TRUE(startReady(Port::Lan));
    QString name, version;
    bool hasIcon = false;
    answerWindow(
        "aboutDialog",
        [&](QWidget* dialog) {
            name = dialog->findChild<QLabel*>(QStringLiteral("aboutName"))->text();
            version = dialog->findChild<QLabel*>(QStringLiteral("aboutVersion"))->text();
            // A null pixmap would mean the about dialog shows no icon.
            hasIcon = !dialog->findChild<QLabel*>(QStringLiteral("aboutIcon"))->pixmap().isNull();
            ClickIn(dialog, "okButton");
        },
        [this] { triggerMenu("utilityInfoAction"); });
    EXPECT_EQ(name, QStringLiteral("設定ユーティリティのバージョン"));
    EXPECT_EQ(version, QStringLiteral("Version 1.01"));
    EXPECT_TRUE(hasIcon);
}

}  // namespace
}  // namespace kvx::testing
