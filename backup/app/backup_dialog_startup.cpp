// The window's start-up: single instance, configuration, port choice, connection and version gates, and the
// ready window.
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPointer>

#include "backup/app/backup_dialog.h"
#include "link/connection_setup.h"
#include "platform/com_port.h"
#include "platform/config_location.h"
#include "platform/cp932.h"
#include "platform/profile_file.h"
#include "ui/debug_pane.h"
#include "ui/messages.h"
#include "ui/port_dialogs.h"
#include "ui/running_instance.h"
#include "ui/wait_dialog.h"

namespace kvx::backup::app {

namespace {

constexpr const char* kMutexName = "KVX-907_SAVE_MUTEX";
constexpr const char* kConfigFileName = "saveinfo.dat";
constexpr int kSelLanOnly = 0;
constexpr int kSelSerialOnly = 1;

ui::MessageIcon BoxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::None:
            return ui::MessageIcon::None;
        case MessageIcon::Stop:
            return ui::MessageIcon::Stop;
        case MessageIcon::Exclamation:
            return ui::MessageIcon::Exclamation;
    }
    return ui::MessageIcon::None;
}

}  // namespace

void BackupDialog::start() {
    instanceLock_ = platform::InstanceLock::acquire(kMutexName);
    if (!instanceLock_) {
        // Another instance runs: its window comes to the front and this one ends without a window; where
        // that cannot be done, a message says why this one ends.
        if (!ui::BringRunningInstanceToFront(kMutexName)) showAlreadyRunning();
        requestClose();
        return;
    }
    door_.open(kMutexName);

    // The working directory's file, else the user's (see config_location.h). A working directory that cannot
    // be read (removed meanwhile) leaves the file missing: the check below then reports the configuration
    // as wrong.
    config_ = LoadBackupConfig(platform::LocateConfigFile(kConfigFileName), platform::Language::Japanese);
    title_ = QString::fromStdString(platform::cp932ToUtf8Lossy(config_.productTitle()));
    if (!config_.unusableLine.empty()) reportProblem(config_.unusableLine);
    if (const auto problem = CheckBackupConfig(config_)) {
        ui::showMessage(this, title_, QString::fromStdString(notices_.below(*problem)), ui::MessageIcon::Stop);
        requestClose();
        return;
    }

    const std::optional<PortChoice> port = askForPort();
    if (!port) {
        requestClose();
        return;
    }

    // COM names map through the [COMPORTS] section of this program's configuration file.
    link_.setPortResolver([path = config_.path](std::string_view name) {
        const platform::ProfileFile file(path);
        return platform::resolveComPort(name, &file);
    });
    link_.setWaitPump(&pump_);
    QPointer<ui::WaitDialog> wait = ui::WaitDialog::open(this);
    const StartupOutcome outcome = RunBackupStartup(link_, config_, *port, progressReporter());
    versionText_ = QString::fromStdString(platform::cp932ToUtf8Lossy(outcome.versionText));
    if (!outcome.connected) {
        if (!outcome.message.empty())
            ui::showMessage(wait, title_, QString::fromStdString(notices_.below(outcome.message)),
                            BoxIcon(outcome.icon));
        ui::WaitDialog::dismiss(wait);
        failStartup();
        return;
    }
    ui::WaitDialog::dismiss(wait);
    finishStartup();
}

std::optional<PortChoice> BackupDialog::askForPort() {
    platform::ProfileFile settings(config_.path);
    const bool autoScan = config_.autoScan == 1;
    std::unique_ptr<ui::PortDialogFrame> dialog;
    if (config_.sel == kSelLanOnly)
        dialog = std::make_unique<ui::LanPortDialog>(settings, QString(), this);
    else if (config_.sel == kSelSerialOnly)
        dialog = std::make_unique<ui::ComPortDialog>(settings, autoScan, QString(), this);
    else
        dialog = std::make_unique<ui::PortDialog>(settings, autoScan, QString(), this);
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    if (dialog->choiceUnsaved()) reportProblem(ui::port_settings::UnsavedChoiceLine(config_.path));

    const ui::PortSelection& chosen = dialog->selection();
    PortChoice port;
    port.lan = chosen.lan;
    port.comNumber = chosen.comNumber;
    port.address = chosen.address;
    return port;
}

void BackupDialog::showAlreadyRunning() {
    // The configuration is read only for the caption; this instance goes no further.
    const BackupConfig config = LoadBackupConfig(platform::LocateConfigFile(kConfigFileName));
    ui::showMessage(nullptr, QString::fromStdString(platform::cp932ToUtf8Lossy(config.productTitle())),
                    ui::RunningInstanceMessage(kMutexName), ui::MessageIcon::Information);
}

void BackupDialog::reportProblem(const std::string& line) {
    logProgress(-1, platform::utf8ToCp932(line).value_or(line) + "\r\n");
    notices_.add(line);
}

void BackupDialog::failStartup() {
    // The connection is not used after a failed start-up; whatever transport the steps left open is closed
    // here, without logging out (the close procedure logs out only from a finished start-up).
    link_.Close();
    requestClose();
}

void BackupDialog::finishStartup() {
    connected_ = true;
    ui::FitDebugPane(*this, config_.debug == kDebugPaneShown, {controls_.debugGroup, controls_.debugPane});
    setWindowTitle(title_);
    progressLabel_ = QStringLiteral("進行状況：");
    refreshBoundTexts();
    show();
    notices_.showOnce(this, title_);
}

}  // namespace kvx::backup::app
