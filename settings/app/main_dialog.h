// MainDialog: the main dialog of kvx-907, the hub of the settings utility.
//
// start() runs the start-up: the single-instance guard "KVX-907_UTY_MUTEX" (a second start brings this
// window to the front and ends, see running_instance.h), savedat.ini from the current directory, the
// half-height window unless DEBUG is 99, the port dialog chosen by SEL with the title at its top, then the
// connection, the version gates and "timeout disable\r" behind the waiting window (shell_startup.h). A
// failure shows its one stop message and closes the window without sending anything more. On success the
// window appears, captioned with the product title (NAME1 + NAME2), the combo showing the device's operating
// mode.
//
// While it runs: the six area buttons set sheetMode and open their menu dialogs (menu_dialog.h); the combo
// chooses the operating mode (operating_mode_choice.h); the menu bar offers the maintenance commands
// (main_dialog_menu.cpp); F1 opens help context 1. Once something changed, "終了" reads "設定反映" and
// "ｷｬﾝｾﾙ" appears. Every close (those buttons, the close box, the initialise command) runs the close sequence
// (close_sequence.h) once; cancelling its question keeps the window open. After the close it emits ended().
//
// Exchanges run on the GUI thread through the window's wait pump: windows repaint, user input waits.
//
// Object names: "mainDialog", the controls of main_dialog_controls.h, the menus "maintenanceMenu",
// "viewMenu", "helpMenu" and the actions "versionAction", "initialiseAction", "passwordAction",
// "clockAction", "helpAction", "utilityInfoAction".
#pragma once

#include <QMainWindow>
#include <optional>
#include <string>
#include <string_view>

#include "link/link.h"
#include "platform/instance_lock.h"
#include "settings/areas/close_sequence.h"
#include "settings/app/main_dialog_controls.h"
#include "settings/app/menu_dialog.h"
#include "settings/areas/shell_config.h"
#include "settings/app/shell_session.h"
#include "ui/port_settings.h"
#include "ui/qt_wait_pump.h"
#include "ui/running_instance.h"
#include "ui/startup_notices.h"

namespace kvx::settings::shell {

class MainDialog final : public QMainWindow {
    Q_OBJECT

  public:
    // link: the device link this window drives for its whole run (the process-wide one in the program).
    explicit MainDialog(link::Link& link, QWidget* parent = nullptr);
    ~MainDialog() override;

    void start();

    // AppendDebugText: text (CP932, "\r\n" line ends) added to the debug pane with the newest line in view.
    // Any thread.
    void appendDebugText(std::string_view text);

    // Replaces how the router buttons open the router sheet (an empty opener disables them).
    // Replaces the opener of a window the menus open by name (tests watch what would open).
    void setWindowOpener(const std::string& window, WindowOpener opener) { openers_[window] = std::move(opener); }

    bool connected() const { return connected_; }
    bool skipsLogout() const { return skipLogout_; }
    bool hasEnded() const { return ended_; }
    const ShellSession& session() const { return session_; }

  signals:
    // The close sequence has finished: the program ends.
    void ended();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // Start-up (main_dialog_startup.cpp).
    std::optional<ui::PortSelection> askForPort();
    void failStartup();
    void finishStartup();
    // A line about the configuration that a user can act on (UTF-8): into the debug pane, onto stderr and
    // into the window's notices (startup_notices.h).
    void reportProblem(const std::string& line);
    // A second instance whose first did not come to the front says so.
    void showAlreadyRunning();
    // Close (main_dialog_close.cpp).
    void requestClose(ExitReason reason);
    bool runCloseSequence();
    void endRun();
    // Menu bar and maintenance commands (main_dialog_menu.cpp).
    void createMenuBar();
    void showVersionInfo();
    void initialise();
    void changePassword();
    void changeClock();
    void showHelp();
    void showUtilityInfo();

    void openArea(std::size_t index);
    void chooseMode(int index);
    void refreshControls();
    void refreshCommitButtons();

    link::Link& link_;
    ui::QtWaitPump pump_;
    MainDialogControls controls_;
    WindowOpeners openers_;

    std::optional<platform::InstanceLock> instanceLock_;
    ui::InstanceDoor door_{this};
    ShellConfig config_;
    ShellSession session_;
    ui::StartupNotices notices_{"kvx-907"};

    ExitReason exitReason_ = ExitReason::None;
    bool connected_ = false;
    bool skipLogout_ = false;
    bool closing_ = false;
    bool ended_ = false;
};

}  // namespace kvx::settings::shell
