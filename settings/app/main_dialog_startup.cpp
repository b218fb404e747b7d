// The start-up: single instance, configuration, port choice, connection and version gates, the ready window.
#include <QGroupBox>
#include <QPointer>
#include <memory>

#include "link/connection_setup.h"
#include "platform/com_port.h"
#include "platform/cp932.h"
#include "platform/profile_file.h"
#include "settings/app/main_dialog.h"
#include "settings/areas/shell_startup.h"
#include "settings/pages/product_identity.h"
#include "ui/debug_pane.h"
#include "ui/port_dialogs.h"
#include "ui/running_instance.h"
#include "ui/wait_dialog.h"

namespace kvx::settings::shell {

namespace {

constexpr const char* kMutexName = "KVX-907_UTY_MUTEX";
constexpr int kSelLanOnly = 0;
constexpr int kSelSerialOnly = 1;

}  // namespace

void MainDialog::start() {
    instanceLock_ = platform::InstanceLock::acquire(kMutexName);
    if (!instanceLock_) {
        // Another instance runs: its window comes to the front and this one ends without a window; where
        // that cannot be done, a message says why this one ends.
        if (!ui::BringRunningInstanceToFront(kMutexName)) showAlreadyRunning();
        requestClose(ExitReason::None);
        return;
    }
    door_.open(kMutexName);

    config_ = LoadShellConfig(ShellConfigPath(), platform::Language::Japanese);
    if (!config_.unusableLine.empty()) reportProblem(config_.unusableLine);
    session_.title = QString::fromStdString(platform::cp932ToUtf8Lossy(config_.productTitle()));
    ui::FitDebugPane(*this, config_.debug == kDebugPaneShown, {controls_.debugGroup});

    const std::optional<ui::PortSelection> port = askForPort();
    if (!port) {
        requestClose(ExitReason::None);
        return;
    }

    // COM names map through the [COMPORTS] section of savedat.ini.
    link_.setPortResolver([path = config_.path](std::string_view name) {
        const platform::ProfileFile file(path);
        return platform::resolveComPort(name, &file);
    });
    link_.setWaitPump(&pump_);
    // The settings utility keeps the login quiet: its debug pane only records its own events ("init ok").
    link_.setEventLog({});

    QPointer<ui::WaitDialog> wait = ui::WaitDialog::open(this);
    StartupPort chosen;
    chosen.lan = port->lan;
    chosen.comNumber = port->comNumber;
    chosen.address = port->address;
    const StartupResult result = RunShellStartup(link_, config_, chosen);
    if (!result.connected) {
        session_.show(wait, QString::fromStdString(notices_.below(result.message)), ui::MessageIcon::Stop);
        ui::WaitDialog::dismiss(wait);
        failStartup();
        return;
    }
    ui::WaitDialog::dismiss(wait);
    finishStartup();
}

std::optional<ui::PortSelection> MainDialog::askForPort() {
    platform::ProfileFile settings(config_.path);
    const bool autoScan = config_.autoScan == 1;
    std::unique_ptr<ui::PortDialogFrame> dialog;
    switch (config_.sel) {
        case kSelLanOnly:
            dialog = std::make_unique<ui::LanPortDialog>(settings, session_.title, this);
            break;
        case kSelSerialOnly:
            dialog = std::make_unique<ui::ComPortDialog>(settings, autoScan, session_.title, this);
            break;
        default:
            dialog = std::make_unique<ui::PortDialog>(settings, autoScan, session_.title, this);
            break;
    }
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    if (dialog->choiceUnsaved()) reportProblem(ui::port_settings::UnsavedChoiceLine(config_.path));
    return dialog->selection();
}

void MainDialog::showAlreadyRunning() {
    // The configuration is read only for the caption; this instance goes no further.
    const ShellConfig config = LoadShellConfig(ShellConfigPath());
    ui::showMessage(nullptr, QString::fromStdString(platform::cp932ToUtf8Lossy(config.productTitle())),
                    ui::RunningInstanceMessage(kMutexName), ui::MessageIcon::Information);
}

void MainDialog::reportProblem(const std::string& line) {
    appendDebugText(platform::utf8ToCp932(line).value_or(line) + "\r\n");
    notices_.add(line);
}

void MainDialog::failStartup() {
    // Whatever transport the steps left open is closed without logging out: the close that follows sends
    // nothing, as the start-up never finished.
    link_.Close();
    requestClose(ExitReason::None);
}

void MainDialog::finishStartup() {
    connected_ = true;
    // The pages caption their messages with the title and name their help file after the device.
    SetProductTitle(session_.title);
    SetDeviceName(config_.deviceName);
    setWindowTitle(session_.title);
    refreshControls();
    show();
    notices_.showOnce(this, session_.title);
}

}  // namespace kvx::settings::shell
