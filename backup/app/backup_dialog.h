// BackupDialog: the window of kvx907s.
//
// start() runs the start-up: the single-instance guard (a second start brings this window to the front and
// ends, see running_instance.h), saveinfo.dat from the current directory, the port
// dialog chosen by SEL, the connection and the version gates behind the waiting window. When it succeeds the
// window appears, captioned with the product title, and offers one save ("情報退避") or one restore
// ("情報復元"), run by RunTransfer on a worker thread while the window stays live. Any start-up failure shows
// at most one message and closes the window. Closing runs the close procedure (log out with "exit\r" unless
// the device is restarting, release the guard) and then emits ended(); the program ends there.
//
// Exchanges the GUI thread makes (start-up, close) go through the window's wait pump, so windows repaint but
// user input waits. Progress from the worker reaches the window through queued calls.
//
// Object names of the window's own parts: "backupWindow", "aboutAction" (the menu item "バージョン情報"); the
// controls are listed in backup_window_controls.h.
#pragma once

#include <QMainWindow>
#include <QString>
#include <optional>
#include <string_view>
#include <thread>

#include "backup/app/archive_file_picker.h"
#include "backup/app/backup_window_controls.h"
#include "backup/backup_config.h"
#include "backup/backup_startup.h"
#include "backup/item_table.h"
#include "backup/transfer.h"
#include "link/link.h"
#include "platform/instance_lock.h"
#include "ui/qt_wait_pump.h"
#include "ui/running_instance.h"
#include "ui/startup_notices.h"

namespace kvx::backup::app {

class BackupDialog final : public QMainWindow {
    Q_OBJECT

  public:
    // link: the device link this window drives for its whole run (the process-wide one in the program).
    explicit BackupDialog(link::Link& link, QWidget* parent = nullptr);
    ~BackupDialog() override;

    void start();

    // LogProgress: appends text (CP932; may be empty) to the debug pane with the newest line in view, moves
    // the progress bar to position when it is 0 or more, and refreshes the bound texts. Any thread.
    void logProgress(int position, std::string_view text);

    // Replaces the file dialogs of the save and restore commands (tests).
    void setArchivePicker(ArchivePicker picker) { pickArchive_ = std::move(picker); }

    bool connected() const { return connected_; }
    bool restarted() const { return restarted_; }
    bool transferRunning() const { return worker_.joinable(); }
    bool hasEnded() const { return ended_; }

  signals:
    // The close procedure has finished: the program ends.
    void ended();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // Start-up steps (backup_dialog_startup.cpp).
    std::optional<PortChoice> askForPort();
    void finishStartup();
    void failStartup();
    // A line about the configuration that a user can act on (UTF-8): into the debug pane, onto stderr and
    // into the window's notices (startup_notices.h).
    void reportProblem(const std::string& line);
    // A second instance whose first did not come to the front says so.
    void showAlreadyRunning();
    // Save and restore (backup_dialog_transfer.cpp).
    void startTransfer(Direction direction);
    void finishTransfer(TransferOutcome outcome);
    // Close procedure (backup_dialog_close.cpp).
    void runCloseProcedure();
    void requestClose();

    void showLogged(int position, const QString& text);
    void setStatus(const QString& status);
    void refreshBoundTexts();
    Progress progressReporter();

    link::Link& link_;
    ui::QtWaitPump pump_;
    BackupWindowControls controls_;
    ArchivePicker pickArchive_;

    std::optional<platform::InstanceLock> instanceLock_;
    ui::InstanceDoor door_{this};
    BackupConfig config_;
    QString title_;
    ui::StartupNotices notices_{"kvx907s"};
    ItemTable table_;
    std::thread worker_;

    // The bound texts, copied into their controls by refreshBoundTexts().
    QString versionText_;
    QString progressLabel_ = QStringLiteral("進行状況：");
    QString statusText_;

    bool connected_ = false;
    bool restarted_ = false;
    bool closing_ = false;
    bool ended_ = false;
};

}  // namespace kvx::backup::app
