// A backup window against a kvx-sim, in a fresh working directory.
//
// Each test runs in its own ProgramDirectory (working directory and single-instance lock of its own).
// saveinfo.dat starts as the sample configuration with the debug pane shown; startSim() points it at
// the simulator. Message boxes are recorded and answered by `messages`; the port dialog is answered with the
// button given to startWindow(); the save and restore commands use `archive` instead of the file dialogs.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backup/app/backup_dialog.h"
#include "link/link.h"
#include "tests/support/sim_process.h"
#include "tests/ui/program_directory.h"
#include "tests/support/sim_port_config.h"
#include "ui/recording_messages.h"

namespace kvx::testing {

class BackupWindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    using Port = Via;
    // Starts the simulator and points saveinfo.dat at it.
    void startSim(Port port, std::vector<std::string> extraArgs = {});
    // saveinfo.dat edits.
    void setConfig(const char* section, const char* key, const std::string& value);

    // Creates the window and runs its start-up; the port dialog is answered with portDialogButton.
    void startWindow(const char* portDialogButton = "connectButton");
    // startSim and startWindow; true when the window is ready.
    bool startReady(Port port, std::vector<std::string> extraArgs = {});
    bool waitForEnd();
    // Clicks "閉じる" and waits for the close procedure to end.
    void closeWindow();

    template <class T>
    T* control(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    // The debug pane, one entry per line.
    QStringList paneLines() const;
    // The product title of the configuration as shown.
    QString productTitle() const;
    std::vector<std::string> commands() const { return sim->receivedCommands(); }

    ProgramDirectory dir;  // first: it outlives everything that uses it
    ui::RecordingMessages messages;
    std::optional<SimProcess> sim;
    link::Link link;
    std::unique_ptr<backup::app::BackupDialog> window;
    std::optional<std::filesystem::path> archive;
    int portDialogsShown = 0;
};

}  // namespace kvx::testing
