// The window itself: its controls, the area buttons, the mode combo, the commit buttons and the debug pane.
#include "settings/app/main_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTextCursor>

#include "platform/cp932.h"
#include "settings/app/operating_mode_choice.h"
#include "settings/app/program_icon.h"
#include "settings/areas/record_parts.h"
#include "settings/engine/load_store.h"
#include "settings/engine/operating_modes.h"
#include "settings/engine/run_state.h"
#include "settings/pages/window_openers.h"

namespace kvx::settings::shell {

// The flags leave out a maximise button, matching the fixed size set below. link_ keeps a
// reference and session_ keeps its address, so the link must outlive the window.
MainDialog::MainDialog(link::Link& link, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      link_(link),
      openers_(SettingsWindows()) {
    setObjectName(QStringLiteral("mainDialog"));
    setWindowTitle(QStringLiteral("KVX-907設定ユーティリティ"));
    setWindowIcon(ProgramIcon());
    // A new run starts with nothing changed and nothing read.
    runState() = RunState{};
    deviceRecord() = SettingsRecord{};
    workRecord() = SettingsRecord{};
    session_.link = &link_;

    createMenuBar();
    auto* client = new QWidget(this);
    controls_ = CreateMainDialogControls(client, menuBar()->sizeHint().height());
    setCentralWidget(client);
    // The window cannot be resized or maximised.
    setFixedSize(client->width(), menuBar()->sizeHint().height() + client->height());
    QRect frame = geometry();
    // Centred on the available area of the window's own screen.
    frame.moveCenter(screen()->availableGeometry().center());
    move(frame.topLeft());

    // Each button passes its index, and openArea looks that index up in AreaButtons(), so both
    // lists must be in the same order.
    for (std::size_t i = 0; i < controls_.areaButtons.size(); ++i)
        connect(controls_.areaButtons[i], &QPushButton::clicked, this, [this, i] { openArea(i); });
    connect(controls_.modeCombo, &QComboBox::currentIndexChanged, this, &MainDialog::chooseMode);
    connect(controls_.exitButton, &QPushButton::clicked, this, [this] { requestClose(ExitReason::Commit); });
    connect(controls_.cancelButton, &QPushButton::clicked, this,
            [this] { requestClose(ExitReason::Cancel); });
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &MainDialog::showHelp);
    // Cancel stays hidden until refreshCommitButtons sees a change.
    controls_.cancelButton->hide();
    // A key the device left out of a reply keeps the empty value it always had here; the pane says so.
    SetUnreportedKeyListener([this](const LoadRow& row, std::string_view command) {
        // The command is cut at its first carriage return, so "show date\r" is shown as "show
        // date".
        appendDebugText(std::string(command.substr(0, command.find('\r'))) + ": \"" + row.key +
                        "\" not reported by the device\r\n");
    });
}

// Removes the callbacks that capture this window, so later loads and link events no longer reach
// it.
MainDialog::~MainDialog() {
    SetUnreportedKeyListener({});
    link_.setWaitPump(nullptr);
    link_.setEventLog({});
}

void MainDialog::appendDebugText(std::string_view text) {
    // Converted from CP932 to UTF-8, with CR LF turned into LF for the pane.
    QString shown = QString::fromStdString(platform::cp932ToUtf8Lossy(text));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // With AutoConnection, the lambda runs at once on the window's thread and is queued from any
    // other, so the pane is only ever touched on its own thread.
    QMetaObject::invokeMethod(
        this,
        [this, shown] {
            QPlainTextEdit* pane = controls_.debugPane;
            QTextCursor end(pane->document());
            end.movePosition(QTextCursor::End);
            end.insertText(shown);
            // Scrolled to the bottom after each insert.
            pane->verticalScrollBar()->setValue(pane->verticalScrollBar()->maximum());
        },
        Qt::AutoConnection);
}

void MainDialog::changeEvent(QEvent* event) {
    // A window closed over this one may have changed settings: the buttons show it once this one is active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) refreshCommitButtons();
    QMainWindow::changeEvent(event);
}

void MainDialog::openArea(std::size_t index) {
    // The sheet mode is set before the menu opens, so the windows it leads to use it. A menu that
    // is not found opens nothing, but the buttons are still refreshed.
    const AreaButton& area = AreaButtons()[index];
    if (area.sheetMode != kSheetModeUnchanged) runState().sheetMode = area.sheetMode;
    if (const MenuTable* menu = FindMenu(area.menu)) MenuDialog(*menu, openers_, this).exec();
    refreshCommitButtons();
}

void MainDialog::chooseMode(int index) {
    // -1 arrives when the combo has no current entry; nothing is chosen then.
    if (index < 0) return;
    ChooseOperatingMode(index, runState());
    refreshCommitButtons();
}

void MainDialog::refreshControls() {
    const int mode = workRecord().main.actionMode;
    {
        // Blocking signals keeps the shown mode from calling chooseMode and changing the run
        // state.
        const QSignalBlocker quiet(controls_.modeCombo);
        // A mode at or above kActionModeCount shows no entry.
        controls_.modeCombo->setCurrentIndex(mode < kActionModeCount ? mode : -1);
    }
    refreshCommitButtons();
}

void MainDialog::refreshCommitButtons() {
    // Once anything has changed, the exit button reads "設定反映" and Cancel appears; otherwise it
    // reads "終了" and Cancel is hidden.
    const bool changed = runState().settingsChanged != 0;
    controls_.exitButton->setText(changed ? QStringLiteral("設定反映") : QStringLiteral("終了"));
    controls_.cancelButton->setVisible(changed);
}

}  // namespace kvx::settings::shell
