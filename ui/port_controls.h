// The two inputs of the port dialogs: the COM port list and the device address box.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <string>
#include <vector>

#include "platform/com_port.h"

namespace kvx::ui {

// "COM1" ... "COM9" and "自動"; each item carries its COM number (1-10) as data. A name with a device
// behind it shows the device and what it is ("COM1  /dev/ttyUSB0  FTDI FT232R USB UART"), so that the
// user can tell which name is the adapter.
class ComPortCombo final : public QComboBox {
    Q_OBJECT

  public:
    explicit ComPortCombo(const std::vector<platform::ComPortAssignment>& ports = {}, QWidget* parent = nullptr);

    // Selects the item of the number; a number outside the list selects "COM1".
    void selectComNumber(int comNumber);
    int comNumber() const;

    // With the automatic scan forced by the configuration, "自動" is selected and the list stays disabled
    // whatever setAvailable() says.
    void lockToAutomatic();
    bool lockedToAutomatic() const { return locked_; }
    void setAvailable(bool available);

  private:
    bool locked_ = false;
};

// The device address, at most 20 characters of printable ASCII ("a.b.c.d", optionally ":port").
class AddressEdit final : public QLineEdit {
    Q_OBJECT

  public:
    explicit AddressEdit(QWidget* parent = nullptr);

    // Shows a stored address (CP932 bytes).
    void setStoredAddress(const std::string& address);
    // The address to store and use: the stored bytes unchanged when the text was not edited, else the text.
    std::string address() const;

  private:
    std::string stored_;
    QString storedShown_;
};

}  // namespace kvx::ui
