// The three port dialogs. Each is given the program's configuration file (PortSettings, see
// port_settings.h) and, in the settings utility, the program's title for the text at the top; run it with
// exec() and read selection() after "接続".
//
//   PortDialog     serial or LAN: radio "シリアル" with the COM list, radio "ＬＡＮ" with the address box.
//                  Writes PORT, COM (unless the scan is forced) and FIELD.
//   ComPortDialog  serial only: the COM list. Writes COM (unless the scan is forced); never PORT.
//   LanPortDialog  LAN only: the address box. Writes FIELD only.
//
// autoScan is the configuration's "AUTO" = 1: "自動" is selected, the list cannot be changed, and COM keeps
// its stored value.
//
// Object names: "portDialog", "titleLabel" (only with a title), "portGroup", "serialRadio", "lanRadio",
// "comLabel", "comCombo", "addressLabel", "addressEdit", "connectButton", "exitButton".
#pragma once

#include "ui/port_dialog_frame.h"

class QRadioButton;

namespace kvx::ui {

class ComPortCombo;
class AddressEdit;

class PortDialog final : public PortDialogFrame {
    Q_OBJECT

  public:
    PortDialog(platform::ProfileFile& settings, bool autoScan, const QString& title = {},
               QWidget* parent = nullptr);

  protected:
    void store(PortSelection& selection) override;

  private:
    void showKind(bool lan);

    QRadioButton* serialRadio_;
    QRadioButton* lanRadio_;
    ComPortCombo* combo_;
    AddressEdit* address_;
};

class ComPortDialog final : public PortDialogFrame {
    Q_OBJECT

  public:
    ComPortDialog(platform::ProfileFile& settings, bool autoScan, const QString& title = {},
                  QWidget* parent = nullptr);

  protected:
    void store(PortSelection& selection) override;

  private:
    ComPortCombo* combo_;
};

class LanPortDialog final : public PortDialogFrame {
    Q_OBJECT

  public:
    explicit LanPortDialog(platform::ProfileFile& settings, const QString& title = {},
                           QWidget* parent = nullptr);

  protected:
    void store(PortSelection& selection) override;

  private:
    AddressEdit* address_;
};

}  // namespace kvx::ui
