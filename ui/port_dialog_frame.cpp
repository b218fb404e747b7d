/*
 * Lays out the frame the port dialogs share: an optional centred title, a group box whose grid the
 * subclasses fill, and the connect and exit buttons. Connect runs the subclass's store() and then
 * accepts, so selection() and choiceUnsaved() are final when exec() returns.
 */
#include "ui/port_dialog_frame.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kvx::ui {

PortDialogFrame::PortDialogFrame(platform::ProfileFile& settings, const QString& title, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setObjectName(QStringLiteral("portDialog"));
    setWindowTitle(QStringLiteral("接続ポート設定"));
    auto* layout = new QVBoxLayout(this);
    // With a fixed size, the dialog follows whatever the subclass adds to the grid after this
    // constructor has run.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    if (!title.isEmpty()) {
        auto* titleLabel = new QLabel(title, this);
        titleLabel->setObjectName(QStringLiteral("titleLabel"));
        titleLabel->setAlignment(Qt::AlignCenter);
        layout->addWidget(titleLabel);
    }

    auto* group = new QGroupBox(QStringLiteral("ポート選択"), this);
    group->setObjectName(QStringLiteral("portGroup"));
    inputs_ = new QGridLayout(group);
    layout->addWidget(group);

    auto* connectButton = new QPushButton(QStringLiteral("接続"), this);
    connectButton->setObjectName(QStringLiteral("connectButton"));
    connectButton->setDefault(true);
    auto* exitButton = new QPushButton(QStringLiteral("終了"), this);
    exitButton->setObjectName(QStringLiteral("exitButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(connectButton);
    buttons->addWidget(exitButton);
    layout->addLayout(buttons);

    connect(connectButton, &QPushButton::clicked, this, &PortDialogFrame::confirm);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

void PortDialogFrame::confirm() {
    // store() runs before accept(), and its write failures are only noted, so the dialog still
    // closes and holds the choice for this run.
    store(selection_);
    accept();
}

}  // namespace kvx::ui
