// The save and restore commands: choose the file, lock the buttons, run RunTransfer on a worker thread and
// show its progress; afterwards only "閉じる" is usable (one transfer per run of the program).
#include <QProgressBar>
#include <QPushButton>

#include "backup/app/backup_dialog.h"

namespace kvx::backup::app {

void BackupDialog::startTransfer(Direction direction) {
    if (!connected_ || worker_.joinable()) return;
    const std::optional<std::filesystem::path> path = pickArchive_(this, direction);
    if (!path) return;

    progressLabel_ =
        direction == Direction::Save ? QStringLiteral("退避状況：") : QStringLiteral("復元状況：");
    refreshBoundTexts();
    // Locked before the worker starts, so no second transfer and no close can slip in; closeEvent() refuses
    // to close while the worker runs.
    controls_.saveButton->setEnabled(false);
    controls_.restoreButton->setEnabled(false);
    controls_.closeButton->setEnabled(false);
    controls_.progressBar->setRange(0, config_.num + 1);

    worker_ = std::thread([this, direction, path = *path] {
        TransferContext context{link_, config_, table_, progressReporter()};
        const TransferOutcome outcome =
            RunTransfer(context, direction, path, [this](const std::string& status) {
                QMetaObject::invokeMethod(
                    this, [this, shown = QString::fromStdString(status)] { setStatus(shown); });
            });
        QMetaObject::invokeMethod(this, [this, outcome] { finishTransfer(outcome); });
    });
}

void BackupDialog::finishTransfer(TransferOutcome outcome) {
    worker_.join();
    restarted_ = outcome.restarted;
    controls_.closeButton->setEnabled(true);
}

}  // namespace kvx::backup::app
