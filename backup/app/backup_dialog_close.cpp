// The close procedure, run once whichever way the window is closed (the "閉じる" button, the window's close
// box, a failed start-up).
#include <QCloseEvent>

#include "backup/app/backup_dialog.h"
#include "ui/messages.h"
#include "ui/wait_dialog.h"

namespace kvx::backup::app {

void BackupDialog::requestClose() { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); }

void BackupDialog::closeEvent(QCloseEvent* event) {
    if (ended_) {
        event->accept();
        return;
    }
    // No close while a transfer runs, nor a second one while the first is logging out.
    if (worker_.joinable() || closing_) {
        event->ignore();
        return;
    }
    runCloseProcedure();
    event->accept();
}

void BackupDialog::runCloseProcedure() {
    closing_ = true;
    QPointer<ui::WaitDialog> wait = ui::WaitDialog::open(this);
    setEnabled(false);
    if (connected_ && !CloseBackupLink(link_, restarted_))
        ui::showMessage(wait, title_, QStringLiteral("正常に終了できませんでした。"), ui::MessageIcon::Stop);
    instanceLock_.reset();
    ui::WaitDialog::dismiss(wait);
    setEnabled(true);
    ended_ = true;
    emit ended();
}

}  // namespace kvx::backup::app
