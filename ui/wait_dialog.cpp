#include "ui/wait_dialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "ui/dialog_units.h"

namespace kvx::ui {

namespace {

constexpr int kWidthUnits = 129;
constexpr int kHeightUnits = 48;
// How long opening waits at most for the window system to show the window.
constexpr int kShowLimitMs = 1000;

}  // namespace

WaitDialog::WaitDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("waitDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    auto* text = new QLabel(QStringLiteral("しばらくお待ちください！"), this);
    text->setObjectName(QStringLiteral("waitText"));
    text->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);

    const DialogUnits units(font());
    setFixedSize(units.size(kWidthUnits, kHeightUnits).expandedTo(layout->minimumSize()));
}

QPointer<WaitDialog> WaitDialog::open(QWidget* parent) {
    QPointer<WaitDialog> dialog = new WaitDialog(parent);
    QScreen* screen = parent ? parent->screen() : nullptr;
    if (!screen) screen = dialog->screen();
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    dialog->move(frame.topLeft());
    dialog->show();
    // The caller blocks next (the first device exchange pumps events only once it is under way, and a
    // start-up error box may follow at once): paint now. A window system maps a new window after a round
    // trip, so events are handled until the window is in view (for a bounded time: a desktop that never
    // shows it must not hold the program), then it is painted.
    QTimer limit;
    limit.setSingleShot(true);
    limit.start(kShowLimitMs);  // wakes the wait below at the latest
    while (dialog && dialog->windowHandle() && !dialog->windowHandle()->isExposed() && limit.isActive())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (dialog) dialog->repaint();
    return dialog;
}

void WaitDialog::dismiss(QPointer<WaitDialog>& dialog) {
    if (dialog) dialog->close();
    dialog = nullptr;
}

}  // namespace kvx::ui
