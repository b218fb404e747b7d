/*
 * Builds the port dialogs' COM list and address box. The combo box lists COM1 up to the number
 * before the automatic-scan number, labelling any number that has a device, and then adds the
 * automatic item. The address edit keeps the stored bytes, so an address the user did not edit is
 * written back unchanged.
 */
#include "ui/port_controls.h"

#include <QRegularExpressionValidator>

#include "link/connection_setup.h"
#include "platform/cp932.h"

namespace kvx::ui {

namespace {

// "255.255.255.255:65535": an address with a port (as kvx-sim or a port forward needs) is 21 characters.
constexpr int kAddressLength = 21;

}  // namespace

ComPortCombo::ComPortCombo(const std::vector<platform::ComPortAssignment>& ports, QWidget* parent)
    : QComboBox(parent) {
    setObjectName(QStringLiteral("comCombo"));
    for (int number = 1; number < link::kAutoScanComNumber; ++number) {
        QString label = QStringLiteral("COM%1").arg(number);
        for (const platform::ComPortAssignment& port : ports)
            if (port.number == number && !port.path.empty())
                label = QString::fromStdString(platform::DescribeComPort(port));
        addItem(label, number);
    }
    addItem(QStringLiteral("自動"), link::kAutoScanComNumber);
}

void ComPortCombo::selectComNumber(int comNumber) {
    const int index = findData(comNumber);
    // findData returns -1 for an unknown number, so the first item is selected instead.
    setCurrentIndex(index >= 0 ? index : 0);
}

int ComPortCombo::comNumber() const { return currentData().toInt(); }

void ComPortCombo::lockToAutomatic() {
    locked_ = true;
    selectComNumber(link::kAutoScanComNumber);
    setEnabled(false);
}

void ComPortCombo::setAvailable(bool available) { setEnabled(available && !locked_); }

AddressEdit::AddressEdit(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("addressEdit"));
    setMaxLength(kAddressLength);
    // An address is plain ASCII; anything else could never reach the device.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\x21-\\x7e]*")), this));
}

void AddressEdit::setStoredAddress(const std::string& address) {
    stored_ = address;
    storedShown_ = QString::fromStdString(platform::cp932ToUtf8Lossy(address));
    setText(storedShown_);
}

// Compares with the shown text instead of tracking edits, so retyping the same text still returns
// the stored bytes. This matters when the CP932 conversion was lossy.
std::string AddressEdit::address() const { return text() == storedShown_ ? stored_ : text().toStdString(); }

}  // namespace kvx::ui
