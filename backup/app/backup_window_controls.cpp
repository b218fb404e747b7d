/*
 * Builds the backup window's controls at fixed dialog-unit positions scaled by the client's font,
 * and fixes the client to its whole size. Place creates each widget, names it and positions it.
 * KeepTextWhole then widens labels whose text needs more room than their units give.
 * CreateBackupWindowControls returns raw pointers, owned through Qt parenting by client.
 */
#include "backup/app/backup_window_controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "ui/dialog_units.h"

namespace kvx::backup::app {

namespace {

constexpr int kClientWidth = 215;
constexpr int kClientHeight = 205;

// One control's object name and its rectangle, in dialog units before conversion.
struct Placement {
    const char* name;
    int x, y, width, height;  // dialog units
};

template <class Widget, class... Args>
Widget* Place(QWidget* client, const ui::DialogUnits& units, const Placement& at, Args&&... args) {
    // The extra constructor arguments, such as a label's text, come before client, which becomes
    // the parent and so the owner.
    auto* widget = new Widget(std::forward<Args>(args)..., client);
    widget->setObjectName(QString::fromLatin1(at.name));
    widget->setGeometry(units.rect(at.x, at.y, at.width, at.height));
    return widget;
}

}  // namespace

void KeepTextWhole(QLabel* label) {
    const int needed = label->sizeHint().width();
    QRect area = label->geometry();
    // Text that already fits keeps its geometry unchanged.
    if (needed <= area.width()) return;
    // A right-aligned label keeps its right edge: with right 200 and needed 60 the left becomes
    // 141. Any other label grows to the right from its left edge.
    if (label->alignment() & Qt::AlignRight)
        area.setLeft(area.right() + 1 - needed);
    else
        area.setWidth(needed);
    label->setGeometry(area);
}

BackupWindowControls CreateBackupWindowControls(QWidget* client) {
    const ui::DialogUnits units(client->font());
    // The window derives its fixed size from this client size plus the menu bar.
    client->setFixedSize(units.size(kClientWidth, kClientHeight));

    // Value-initialised, so every pointer is null until assigned below.
    BackupWindowControls c{};
    auto* caption =
        Place<QLabel>(client, units, {"firmwareCaption", 110, 0, 47, 8}, QStringLiteral("ファームウェア："));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c.versionText =
        Place<QLabel>(client, units, {"versionText", 155, 0, 50, 8}, QStringLiteral("Version x.xx"));
    c.versionText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c.saveButton =
        Place<QPushButton>(client, units, {"saveButton", 50, 20, 50, 14}, QStringLiteral("情報退避"));
    c.restoreButton =
        Place<QPushButton>(client, units, {"restoreButton", 110, 20, 50, 14}, QStringLiteral("情報復元"));
    c.progressLabel =
        Place<QLabel>(client, units, {"progressLabel", 10, 49, 32, 8}, QStringLiteral("進行状況："));
    c.progressBar = Place<QProgressBar>(client, units, {"progressBar", 43, 45, 160, 15});
    c.progressBar->setRange(0, 100);
    c.progressBar->setValue(0);
    c.progressBar->setTextVisible(false);
    c.statusText = Place<QLabel>(client, units, {"statusText", 45, 70, 105, 8}, QString());
    c.closeButton =
        Place<QPushButton>(client, units, {"closeButton", 155, 70, 50, 14}, QStringLiteral("閉じる"));
    // statusText starts empty and is widened later, whenever the bound texts are refreshed.
    for (QLabel* label : {caption, c.versionText, c.progressLabel}) KeepTextWhole(label);

    c.debugGroup = Place<QGroupBox>(client, units, {"debugGroup", 5, 110, 201, 90}, QStringLiteral("デバック"));
    c.debugPane = Place<QPlainTextEdit>(client, units, {"debugPane", 11, 125, 188, 70});
    c.debugPane->setReadOnly(true);
    // Both scroll bars are hidden; the pane is scrolled to its newest line by setting the vertical
    // bar's value when text is appended.
    c.debugPane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c.debugPane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c.debugPane->setFrameShape(QFrame::Box);
    return c;
}

}  // namespace kvx::backup::app
