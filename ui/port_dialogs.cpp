/*
 * Builds the three port dialogs on top of PortDialogFrame. PortDialog offers serial or LAN through
 * radio buttons, ComPortDialog shows only the COM list, and LanPortDialog shows only the address.
 * Shared helpers add each labelled input to the frame's grid, fill it from the configuration, and
 * store it back, reporting each write's success through noteWrite.
 */
#include "ui/port_dialogs.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include "platform/serial_devices.h"
#include "ui/port_controls.h"

namespace kvx::ui {

namespace {

QLabel* AddLabel(QGridLayout* grid, int row, int column, const QString& text, const QString& name,
                 QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setBuddy(buddy);
    grid->addWidget(label, row, column);
    return label;
}

// The COM list with its label, filled from the configuration.
ComPortCombo* AddComInput(QGridLayout* grid, int row, int column, const platform::ProfileFile& settings,
                          bool autoScan) {
    // The list's labels come from the serial devices listed when the dialog is built, passed to
    // AssignComPorts together with the configuration.
    auto* combo = new ComPortCombo(platform::AssignComPorts(&settings, platform::ListSerialDevices()));
    AddLabel(grid, row, column, QStringLiteral("COMポート"), QStringLiteral("comLabel"), combo);
    grid->addWidget(combo, row, column + 1);
    // When the automatic scan is forced, the stored COM number is never read. Otherwise an unknown
    // stored number falls back to COM1 through selectComNumber.
    if (autoScan)
        combo->lockToAutomatic();
    else
        combo->selectComNumber(port_settings::readComNumber(settings));
    return combo;
}

// False when the choice could not be written.
bool StoreCom(const ComPortCombo* combo, platform::ProfileFile& settings, PortSelection& selection) {
    selection.comNumber = combo->comNumber();
    // A locked list writes nothing and counts as written, so a forced automatic scan never
    // overwrites the stored COM number, although the selection still carries the automatic number.
    return combo->lockedToAutomatic() || port_settings::writeComNumber(settings, selection.comNumber);
}

// The address box with its label, filled from the configuration.
AddressEdit* AddAddressInput(QGridLayout* grid, int row, int column, const platform::ProfileFile& settings) {
    // Created without a parent: adding it to the grid reparents it to the group box, as it does
    // the label.
    auto* edit = new AddressEdit;
    AddLabel(grid, row, column, QStringLiteral("ＩＰアドレス"), QStringLiteral("addressLabel"), edit);
    grid->addWidget(edit, row, column + 1);
    edit->setStoredAddress(port_settings::readAddress(settings));
    return edit;
}

bool StoreAddress(const AddressEdit* edit, platform::ProfileFile& settings, PortSelection& selection) {
    selection.address = edit->address();
    return port_settings::writeAddress(settings, selection.address);
}

QRadioButton* AddRadio(QGridLayout* grid, int row, const QString& text, const QString& name) {
    auto* radio = new QRadioButton(text);
    radio->setObjectName(name);
    grid->addWidget(radio, row, 0);
    return radio;
}

}  // namespace

// ---- PortDialog ------------------------------------------------------------------------------------------

PortDialog::PortDialog(platform::ProfileFile& settings, bool autoScan, const QString& title, QWidget* parent)
    : PortDialogFrame(settings, title, parent) {
    serialRadio_ = AddRadio(inputs(), 0, QStringLiteral("シリアル"), QStringLiteral("serialRadio"));
    combo_ = AddComInput(inputs(), 0, 1, settings, autoScan);
    lanRadio_ = AddRadio(inputs(), 1, QStringLiteral("ＬＡＮ"), QStringLiteral("lanRadio"));
    address_ = AddAddressInput(inputs(), 1, 1, settings);

    const bool lan = port_settings::readLan(settings);
    (lan ? lanRadio_ : serialRadio_)->setChecked(true);
    showKind(lan);
    // clicked fires only on user action, not on the setChecked above, which is why showKind is
    // also called directly for the initial state.
    connect(serialRadio_, &QRadioButton::clicked, this, [this] { showKind(false); });
    connect(lanRadio_, &QRadioButton::clicked, this, [this] { showKind(true); });
}

void PortDialog::showKind(bool lan) {
    // Uses setAvailable instead of setEnabled, so a list locked to the automatic scan stays
    // disabled in serial mode.
    combo_->setAvailable(!lan);
    address_->setEnabled(lan);
}

// All three settings are written whichever kind is chosen, so the unused input's value is kept as
// well. Any failed write marks the choice unsaved.
void PortDialog::store(PortSelection& selection) {
    selection.lan = lanRadio_->isChecked();
    noteWrite(port_settings::writeLan(settings(), selection.lan));
    noteWrite(StoreCom(combo_, settings(), selection));
    noteWrite(StoreAddress(address_, settings(), selection));
}

// ---- ComPortDialog ---------------------------------------------------------------------------------------

ComPortDialog::ComPortDialog(platform::ProfileFile& settings, bool autoScan, const QString& title,
                             QWidget* parent)
    : PortDialogFrame(settings, title, parent) {
    combo_ = AddComInput(inputs(), 0, 0, settings, autoScan);
}

void ComPortDialog::store(PortSelection& selection) {
    // The serial-only dialog always reports serial and does not write the LAN flag.
    selection.lan = false;
    noteWrite(StoreCom(combo_, settings(), selection));
}

// ---- LanPortDialog ---------------------------------------------------------------------------------------

LanPortDialog::LanPortDialog(platform::ProfileFile& settings, const QString& title, QWidget* parent)
    : PortDialogFrame(settings, title, parent) {
    address_ = AddAddressInput(inputs(), 0, 0, settings);
}

void LanPortDialog::store(PortSelection& selection) {
    // The LAN-only dialog always reports LAN, and only the address is written.
    selection.lan = true;
    noteWrite(StoreAddress(address_, settings(), selection));
}

}  // namespace kvx::ui
