// A kvx-907 main dialog against a kvx-sim, in a fresh working directory.
//
// Each test runs in its own ProgramDirectory (the program reads savedat.ini and its help file from there, and
// the single-instance lock belongs to this test alone). savedat.ini starts as the sample configuration and
// the help set is copied beside it; startSim() points the configuration at the simulator. The window drives
// the process-wide link, as the program and the page framework do. Message boxes are recorded and answered by
// `messages`; help is recorded in `helpOpened` instead of reaching a browser.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "settings/app/main_dialog.h"
#include "tests/support/sim_port_config.h"
#include "tests/support/sim_process.h"
#include "tests/ui/program_directory.h"
#include "ui/recording_messages.h"
#include "window_routes.h"

class QWidget;

namespace kvx::testing {

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    using Port = Via;
    // Starts the simulator and points savedat.ini at it.
    void startSim(Port port, std::vector<std::string> extraArgs = {});
    void setConfig(const char* section, const char* key, const std::string& value);

    // Creates the window and runs its start-up; the port dialog is answered with portDialogButton.
    void startWindow(const char* portDialogButton = "connectButton");
    // startSim and startWindow; true when the window is ready.
    bool startReady(Port port, std::vector<std::string> extraArgs = {});
    bool waitForEnd();

    // Runs trigger; when the window named `name` shows, `answer` acts on it (it must close the window).
    // Fails the test unless such a window was shown exactly once; returns how many times it was.
    static int answerWindow(const char* name, const std::function<void(QWidget*)>& answer,
                            const std::function<void()>& trigger);
    // Opens the window of `route` as a user does: the area button and each menu dialog's button in turn, or
    // the menu bar command. `press` runs the last press (the window's button or the command) and may time
    // it; without it the press just runs. Each menu dialog on the way is left with "戻る" afterwards. False
    // when a menu dialog on the way was not shown exactly once.
    bool followRoute(const WindowRoute& route,
                     const std::function<void(const std::function<void()>&)>& press = {});
    // Opens the router sheet of an area as a user does: the area button ("broadbandAreaButton"), ルータ in
    // its menu dialog ("menu186"), which is left with 戻る afterwards. False when the menu dialog was not
    // shown exactly once.
    bool openRouterSheet(const char* areaButton, const char* menu);
    // Triggers a menu command of the main dialog ("passwordAction").
    void triggerMenu(const char* actionName);
    // Clicks a button of the main dialog ("exitButton").
    void click(const char* buttonName);
    // Runs the administrator password dialog with the three edits filled in and "更新" pressed.
    void changePassword(const QString& oldPassword, const QString& newPassword, const QString& reentry);

    template <class T>
    T* control(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    QString productTitle() const;
    std::vector<std::string> commands() const { return sim->receivedCommands(); }
    // The commands received after the first `skip` ones.
    std::vector<std::string> commandsSince(std::size_t skip) const;

    ProgramDirectory dir;  // first: it outlives everything that uses it
    ui::RecordingMessages messages;
    std::optional<SimProcess> sim;
    std::unique_ptr<settings::shell::MainDialog> window;
    std::vector<QUrl> helpOpened;
    int portDialogsShown = 0;
    QString portDialogTitle;

  private:
    bool followMenus(const WindowRoute& route, std::size_t hop, const std::function<void()>& open,
                     const std::function<void(const std::function<void()>&)>& press);
};

// The device's committed settings as a fresh administrator session over telnet (`lanAddress`) reads them
// with `show` after dropping any change that was not committed; "no login" when none could be made.
std::string CommittedReply(const std::string& lanAddress, const char* show);

// Sets a line edit's text by name inside a window.
void SetText(QWidget* window, const char* name, const QString& text);
// Clicks a button by name inside a window.
void ClickIn(QWidget* window, const char* name);

}  // namespace kvx::testing
