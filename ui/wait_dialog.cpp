#include "ui/wait_dialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/dialog_units.h"

namespace kvx::ui {

namespace {

constexpr int kWidthUnits = 129;
constexpr int kHeightUnits = 48;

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
    // The caller blocks next (the first device exchange pumps events only once it is under way); paint now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return dialog;
}

void WaitDialog::dismiss(QPointer<WaitDialog>& dialog) {
    if (dialog) dialog->close();
    dialog = nullptr;
}

}  // namespace kvx::ui
