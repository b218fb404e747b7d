// A router sheet against a kvx-sim over the process-wide serial link, the way the program runs it.
//
// startSim() starts the simulator (with fault options where a test wants them), opens the process link on its
// pseudo-terminal, switches the console into the command interface ("ATT1") and installs the GUI-thread wait
// pump; startSimOverTelnet() reaches the same device by telnet as the administrator instead. Message boxes are
// recorded and answered by `messages`; help addresses are recorded in `helpOpened` instead of being opened.
// The run state starts from zero for each test.
//
// openSheet() opens the router sheet of a mode through the launcher the shell calls and runs `act` once the
// sheet is shown (inside its modal loop); a sheet that `act` leaves open is cancelled afterwards. A window
// that does not open fails the test, unless the test said so first with expectNoWindow().
#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "link/link.h"
#include "settings/pages/settings_sheet.h"
#include "tests/support/sim_process.h"
#include "ui/qt_wait_pump.h"
#include "ui/recording_messages.h"

class QComboBox;
class QLineEdit;

namespace kvx::settings::testing {

class SheetTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void startSim(std::vector<std::string> extraArgs = {});
    void startSimOverTelnet(std::vector<std::string> extraArgs = {});

    // Runs `open` (an Open function of the windows) and `act` on the window of class `className` once it is
    // shown; a window that `act` leaves open is cancelled afterwards. The number of times it was shown; none
    // fails the test unless expectNoWindow() came first.
    int openWindow(const QString& className, const std::function<void(QWidget*)>& open,
                   const std::function<void(QDialog&)>& act);

    // Opens the router sheet of `mode` and runs `act` on it; the number of times the sheet was shown (0 when
    // its load failed).
    int openSheet(int mode, const std::function<void(SettingsSheet&)>& act);
    // The next window opened is expected not to show (its load fails, or a check refuses it first).
    void expectNoWindow() { noWindowExpected_ = true; }

    // The set commands the device received, in order, C-escaped ("router name office\\r").
    std::vector<std::string> setCommands() const;
    // Sends a command to the device outside any sheet (to prepare its configuration).
    void sendToDevice(const std::string& command);
    // The value of a key in the device's answer to "show <section>" (CP932 bytes).
    std::string deviceValue(const std::string& section, const std::string& key);

    std::optional<kvx::testing::SimProcess> sim;
    ui::RecordingMessages messages;
    ui::QtWaitPump pump;
    QList<QUrl> helpOpened;

  private:
    // Starts the simulator and prepares the process link for it (one retry, the GUI-thread wait pump).
    link::Link& startDevice(std::vector<std::string> extraArgs);

    bool noWindowExpected_ = false;
};

// The sheet's class name in a mode ("CDpRtSheet" ...).
QString SheetName(int mode);

// A control of a sheet or dialog by object name; fails the test when it is missing.
template <class T>
T* Control(const QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "no control " << name;
    return found;
}

// Brings page `index` forward, as a click on its tab does.
void Visit(QWidget& sheet, int index);
// Replaces an edit's text as typing would (select all, type); for text typing cannot produce, use setText.
// An edit or the edit of a spin box.
void Type(QWidget& window, const char* edit, const QString& text);
void ClickRadio(QWidget& window, const char* group, int index);
void Choose(QWidget& window, const char* combo, int index);
void PressOk(SettingsSheet& sheet);

// What a message box showed, for comparisons in test output.
std::vector<std::string> Texts(const QList<ui::ShownMessage>& shown);

}  // namespace kvx::settings::testing
