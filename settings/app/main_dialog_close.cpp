// The close: run once however the window is closed ("終了"/"設定反映", "ｷｬﾝｾﾙ", the close box, the initialise
// command, a failed start-up), unless a question of the close sequence is cancelled.
#include <QCloseEvent>
#include <QPointer>

#include "platform/cp932.h"
#include "settings/app/main_dialog.h"
#include "settings/areas/record_parts.h"
#include "settings/engine/run_state.h"
#include "ui/wait_dialog.h"

namespace kvx::settings::shell {

void MainDialog::requestClose(ExitReason reason) {
    exitReason_ = reason;
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void MainDialog::closeEvent(QCloseEvent* event) {
    if (ended_) {
        event->accept();
        return;
    }
    if (closing_ || !runCloseSequence()) {
        event->ignore();
        return;
    }
    endRun();
    event->accept();
}

bool MainDialog::runCloseSequence() {
    // A run that never started sends nothing and shows nothing, not even the waiting window.
    if (!connected_) return true;
    closing_ = true;
    QPointer<ui::WaitDialog> wait = ui::WaitDialog::open(this);
    setEnabled(false);
    // The details are the commands as sent, CP932 bytes; the list shows their text decoded.
    const Confirm confirm = [this, &wait](const std::string& question, const std::string& details) {
        return session_.show(wait, QString::fromStdString(question), ui::MessageIcon::Question,
                             ui::MessageButtons::OkCancel,
                             QString::fromStdString(platform::cp932ToUtf8Lossy(details))) == ui::MessageAnswer::Ok;
    };
    const CloseResult result =
        RunCloseSequence(link_, runState(), workRecord().main.actionMode, exitReason_, skipLogout_, confirm);
    if (result.cancelled) {
        // The program stays open with its changes pending; a later close asks again.
        exitReason_ = ExitReason::None;
    } else if (result.errorCode != 0) {
        session_.show(wait, QString::fromStdString(CloseErrorMessage(result.errorCode)),
                      ui::MessageIcon::Stop);
    }
    ui::WaitDialog::dismiss(wait);
    setEnabled(true);
    closing_ = false;
    return !result.cancelled;
}

void MainDialog::endRun() {
    connected_ = false;
    instanceLock_.reset();
    link_.setEventLog({});
    ended_ = true;
    emit ended();
}

}  // namespace kvx::settings::shell
