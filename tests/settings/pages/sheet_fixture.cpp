/*
 * Implements the router-sheet fixture and the helpers that act on windows by object name. SetUp
 * resets the process-wide run state and routes help addresses into helpOpened; startSim and
 * startSimOverTelnet launch the simulator through startDevice and bring up the process link;
 * TearDown closes that link and removes the hooks. openWindow runs a test callback inside the
 * window's modal loop through WhenShown, and openSheet builds on it for router sheets.
 * setCommands, sendToDevice and deviceValue talk to the device over the same link the sheets use,
 * and Visit, Type, ClickRadio, Choose and PressOk imitate user actions.
 */
#include "sheet_fixture.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <utility>

#include "link/expect_code.h"
#include "link/process_link.h"
#include "settings/engine/operating_modes.h"
#include "settings/engine/reply_value.h"
#include "settings/engine/run_state.h"
#include "settings/pages/page_help.h"
#include "settings/pages/sheet_launcher.h"
#include "tests/ui/when_shown.h"

namespace kvx::settings::testing {

void SheetTest::SetUp() {
    // Run state is shared by the whole process; resetting it here makes counters such as
    // settingsChanged and restartCount start at zero in every test.
    runState() = RunState{};
    SetProductTitle(QStringLiteral("KVX-907 設定ユーティリティ"));
    // Returning true tells the help code that a browser took the address; the help test returns
    // false to reach the program's own window.
    SetHelpUrlOpener([this](const QUrl& url) {
        helpOpened.append(url);
        return true;
    });
}

void SheetTest::TearDown() {
    link::Link& link = link::ProcessLink();
    // Telnet is closed only when it was in use; serial is closed either way.
    if (link.usesTelnet()) link.TelnetClose();
    link.setUsesTelnet(false);
    link.SerialClose();
    // The link is process-wide but pump is a fixture member, so the pointer is cleared before the
    // fixture is destroyed.
    link.setWaitPump(nullptr);
    // The opener captures this, so it is removed along with the fixture.
    SetHelpUrlOpener({});
    // A flag still set means an expectNoWindow() was not followed by any open.
    EXPECT_FALSE(noWindowExpected_) << "expectNoWindow() without a window opened after it";
}

link::Link& SheetTest::startDevice(std::vector<std::string> extraArgs) {
    // emplace destroys any simulator already held, which lets a test restart it with other
    // options.
    sim.emplace(std::move(extraArgs));
    link::Link& link = link::ProcessLink();
    link.setRetryCount(1);
    link.setWaitPump(&pump);
    return link;
}

void SheetTest::startSim(std::vector<std::string> extraArgs) {
    link::Link& link = startDevice(std::move(extraArgs));
    ASSERT_EQ(link.SerialOpen(sim->serialPath()), 1);
    // "ATT1" switches the console into the command interface before any sheet sends show commands;
    // it appears in the received log, which is why setCommands drops it.
    ASSERT_EQ(link.SerialSendWait("ATT1\r", 3000, link::kExpectPrompt), 1);
}

void SheetTest::startSimOverTelnet(std::vector<std::string> extraArgs) {
    // Prepended to the caller's options before the simulator starts.
    extraArgs.insert(extraArgs.begin(), "--no-serial");
    link::Link& link = startDevice(std::move(extraArgs));
    link.setUsesTelnet(true);
    link.loginSettings().deviceName = "KVX-907";
    ASSERT_EQ(link.WaitForLogin(sim->lanAddress()), 1);
}

int SheetTest::openWindow(const QString& className, const std::function<void(QWidget*)>& open,
                          const std::function<void(QDialog&)>& act) {
    // Windows that are not dialogs are ignored. After act, a dialog still visible is rejected, so
    // its modal loop ends and open returns.
    kvx::testing::WhenShown whenShown(className, [&act](QWidget* window) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (!dialog) return;
        act(*dialog);
        if (dialog->isVisible()) dialog->reject();
    });
    // open blocks inside the window's modal loop when a window opens, so the count read next
    // covers the whole run.
    open(nullptr);
    const int shown = whenShown.count();
    // std::exchange reads and clears the flag together, so one expectNoWindow() covers exactly one
    // open.
    if (std::exchange(noWindowExpected_, false)) {
        EXPECT_EQ(shown, 0) << className.toStdString() << " opened";
    } else {
        EXPECT_GE(shown, 1) << className.toStdString() << " did not open";
    }
    return shown;
}

int SheetTest::openSheet(int mode, const std::function<void(SettingsSheet&)>& act) {
    // The launcher builds the sheet for the mode held in run state, so the mode is set before
    // OpenRouterSheet runs.
    runState().sheetMode = mode;
    return openWindow(SheetName(mode), &OpenRouterSheet, [&act](QDialog& window) {
        if (auto* sheet = qobject_cast<SettingsSheet*>(&window)) act(*sheet);
    });
}

std::vector<std::string> SheetTest::setCommands() const {
    std::vector<std::string> commands;
    for (const std::string& line : sim->receivedCommands()) {
        // rfind(prefix, 0) == 0 tests for a prefix: show commands and the "ATT1" switch are
        // dropped. Entries are C-escaped, hence "\\r".
        if (line.rfind("show ", 0) != 0 && line != "ATT1\\r") commands.push_back(line);
    }
    return commands;
}

void SheetTest::sendToDevice(const std::string& command) {
    // The command goes out with a carriage return appended and waits up to 10 seconds; 1 means the
    // prompt came back.
    EXPECT_EQ(link::ProcessLink().SendCommand(command + "\r", 10000, link::kExpectPrompt), 1) << command;
}

std::string SheetTest::deviceValue(const std::string& section, const std::string& key) {
    link::Link& link = link::ProcessLink();
    EXPECT_EQ(link.SendCommand("show " + section + "\r", 10000, link::kExpectPrompt), 1) << section;
    // ReplyValue picks the key's value out of the reply text; the key carries its colon and any
    // leading spaces, as in "  lan0:".
    return ReplyValue(link.reply(), key);
}

QString SheetName(int mode) {
    switch (mode) {
        case kModeDialup:
            return QStringLiteral("CDpRtSheet");
        case kModeBroadband:
            return QStringLiteral("CBbRtSheet");
        case kModeAccessPoint:
            return QStringLiteral("CApRtSheet");
        default:
            // Any other mode gives an empty name.
            return {};
    }
}

void Visit(QWidget& sheet, int index) {
    // When the tab widget is missing nothing happens; Control has already failed the test.
    if (auto* tabs = Control<QTabWidget>(sheet, "pageTabs")) tabs->setCurrentIndex(index);
}

void Type(QWidget& window, const char* edit, const QString& text) {
    QWidget* control = window.findChild<QLineEdit*>(QString::fromLatin1(edit));
    // A spin box of that name takes precedence over a line edit; focus plus selectAll makes the
    // typed keys replace the whole text.
    if (auto* spin = window.findChild<QAbstractSpinBox*>(QString::fromLatin1(edit))) {
        spin->setFocus();
        spin->selectAll();
        control = spin;
    } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->setFocus();
        line->selectAll();
    }
    ASSERT_NE(control, nullptr) << "no edit " << edit;
    // Empty text is typed as one Delete, which removes the selection.
    if (text.isEmpty()) QTest::keyClick(control, Qt::Key_Delete);
    for (const QChar c : text) {
        // ASCII characters map to their key codes, such as "4000" as four clicks of Key_4, Key_0,
        // Key_0, Key_0; other characters go out as Key_unknown carrying the character as text.
        const Qt::Key key =
            c.unicode() < 0x80 ? QTest::asciiToKey(static_cast<char>(c.unicode())) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, control, key, QString(c), Qt::NoModifier);
    }
}

void ClickRadio(QWidget& window, const char* group, int index) {
    // The radio's object name is the group followed by the index: group "g" with index 2 gives
    // "g2".
    const QString name = QString::fromLatin1(group) + QString::number(index);
    auto* button = window.findChild<QRadioButton*>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    // A mouse click rather than setChecked, so the button's click signals fire as they would for a
    // user.
    QTest::mouseClick(button, Qt::LeftButton);
}

void Choose(QWidget& window, const char* combo, int index) {
    if (auto* control = Control<QComboBox>(window, combo)) control->setCurrentIndex(index);
}

void PressOk(SettingsSheet& sheet) {
    // click() emits clicked synchronously, so the store or the input messages are complete when
    // PressOk returns.
    if (auto* ok = Control<QPushButton>(sheet, "okButton")) ok->click();
}

std::vector<std::string> Texts(const QList<ui::ShownMessage>& shown) {
    std::vector<std::string> texts;
    // toStdString yields UTF-8, so results compare with the UTF-8 literals in the tests.
    for (const ui::ShownMessage& message : shown) texts.push_back(message.text.toStdString());
    return texts;
}

}  // namespace kvx::settings::testing
