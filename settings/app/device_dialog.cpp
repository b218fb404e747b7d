/*
 * Implements the DeviceDialog cycle. The constructor builds a SheetDevice for the area over the
 * dialog's own LinkExchange and routes that device's store through the virtual store(). run()
 * loads the area before anything is shown, and the "更新" button goes through update(). Subclasses
 * supply fill() and save() and may extend store().
 */
#include "settings/app/device_dialog.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QShortcut>

#include "settings/engine/load_store.h"
#include "settings/engine/run_state.h"
#include "settings/pages/page_help.h"
#include "settings/app/dialog_parts.h"

namespace kvx::settings::shell {

// exchange_ is declared before device_, so it is built first and can be handed to AreaDevice.
DeviceDialog::DeviceDialog(const ShellSession& session, const AreaTable& area, int helpContext,
                           QWidget* parent)
    : QDialog(parent),
      session_(session),
      area_(area),
      helpContext_(helpContext),
      exchange_(*session.link),
      device_(AreaDevice(area, runState().sheetMode, exchange_)) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The store goes through store(), so that a dialog can add to it.
    device_.store = [this] { return store(exchange_); };
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { ShowHelp(this, helpContext_); });
}

int DeviceDialog::run() {
    // On a failed load, Rejected comes back without fill() or exec(), so the dialog never appears.
    if (!LoadBehindWait(parentWidget(), device_)) return QDialog::Rejected;
    fill();
    return exec();
}

int DeviceDialog::store(DeviceExchange& exchange) {
    return StoreToDevice(area_, runState().sheetMode, exchange, runState());
}

void DeviceDialog::addDialogButtons(QBoxLayout* layout) {
    const auto buttons = AddButtonRow(layout, this,
                                      {{QStringLiteral("更新"), "updateButton"},
                                       {QStringLiteral("戻る"), "backButton"},
                                       {QStringLiteral("ヘルプ"), "helpButton"}});
    // NamedButton turns auto-default off for every button, so only "更新" answers Enter.
    buttons[0]->setDefault(true);
    connect(buttons[0], &QPushButton::clicked, this, &DeviceDialog::update);
    connect(buttons[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons[2], &QPushButton::clicked, this, [this] { ShowHelp(this, helpContext_); });
}

void DeviceDialog::showInputMessage(const std::string& text) {
    session_.show(this, QString::fromStdString(text));
}

void DeviceDialog::update() {
    // The record part is brought in line before save() reads the controls into workRecord.
    CopyPart(deviceRecord(), workRecord(), device_.part);
    if (!save()) return;
    StoreBehindWait(this, device_);
    // The dialog is accepted whatever StoreBehindWait's outcome was.
    accept();
}

}  // namespace kvx::settings::shell
