// The window itself: its controls and menu, LogProgress and the bound texts.
#include "backup/app/backup_dialog.h"

#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>

#include "backup/app/program_icon.h"
#include "platform/cp932.h"
#include "ui/about_box.h"

namespace kvx::backup::app {

namespace {

// A log text as the debug pane shows it: CP932 decoded, CR LF as one line break.
QString PaneText(std::string_view text) {
    QString shown = QString::fromStdString(platform::cp932ToUtf8Lossy(text));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

}  // namespace

BackupDialog::BackupDialog(link::Link& link, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      link_(link),
      pickArchive_(ChooseArchiveFile) {
    setObjectName(QStringLiteral("backupWindow"));
    setWindowIcon(ProgramIcon());

    auto* client = new QWidget(this);
    controls_ = CreateBackupWindowControls(client);
    setCentralWidget(client);
    QAction* about = menuBar()->addAction(QStringLiteral("バージョン情報"));
    about->setObjectName(QStringLiteral("aboutAction"));
    // The window cannot be resized or maximised.
    setFixedSize(client->width(), menuBar()->sizeHint().height() + client->height());

    // Centred on the screen; the port dialog and the first messages appear over it before it is shown.
    QRect frame = geometry();
    frame.moveCenter(screen()->availableGeometry().center());
    move(frame.topLeft());

    connect(controls_.saveButton, &QPushButton::clicked, this, [this] { startTransfer(Direction::Save); });
    connect(controls_.restoreButton, &QPushButton::clicked, this,
            [this] { startTransfer(Direction::Restore); });
    connect(controls_.closeButton, &QPushButton::clicked, this, &BackupDialog::requestClose);
    connect(about, &QAction::triggered, this, [this] {
        ui::AboutBox(ProgramIcon(), QStringLiteral("設定情報　退避・復元ユーティリティ"),
                     QStringLiteral("Version 1.01"), this)
            .exec();
    });
    // F1 has no help in this program; Qt gives the key no meaning of its own, so nothing needs swallowing.
}

BackupDialog::~BackupDialog() {
    if (worker_.joinable()) worker_.join();
    link_.setWaitPump(nullptr);
    link_.setEventLog({});
}

void BackupDialog::logProgress(int position, std::string_view text) {
    QMetaObject::invokeMethod(
        this, [this, position, shown = PaneText(text)] { showLogged(position, shown); }, Qt::AutoConnection);
}

Progress BackupDialog::progressReporter() {
    return [this](int position, std::string_view text) { logProgress(position, text); };
}

void BackupDialog::showLogged(int position, const QString& text) {
    if (!text.isEmpty()) {
        QPlainTextEdit* pane = controls_.debugPane;
        QTextCursor end(pane->document());
        end.movePosition(QTextCursor::End);
        end.insertText(text);
        pane->verticalScrollBar()->setValue(pane->verticalScrollBar()->maximum());
    }
    if (position >= 0) {
        QProgressBar* bar = controls_.progressBar;
        bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
    }
    refreshBoundTexts();
}

void BackupDialog::setStatus(const QString& status) {
    statusText_ = status;
    refreshBoundTexts();
}

void BackupDialog::refreshBoundTexts() {
    controls_.versionText->setText(versionText_);
    controls_.progressLabel->setText(progressLabel_);
    controls_.statusText->setText(statusText_);
    for (QLabel* label : {controls_.versionText, controls_.progressLabel, controls_.statusText})
        KeepTextWhole(label);
}

}  // namespace kvx::backup::app
