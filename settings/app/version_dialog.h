// The version information dialog (menu "バージョン情報"): the seven texts ReadVersionInfo read, read-only,
// and OK. The menu command re-reads the device every time (main_dialog_menu.cpp).
//
// Object names: "versionDialog", "firmwareVersion", "webVersion", "lanMac", "wirelessMac",
// "wirelessCardVersion", "usbDeviceMac", "usbPcMac", "okButton".
#pragma once

#include <QDialog>

#include "settings/areas/version_info.h"

namespace kvx::settings::shell {

class VersionDialog final : public QDialog {
    Q_OBJECT

  public:
    VersionDialog(const VersionInfo& versions, QWidget* parent);
};

}  // namespace kvx::settings::shell
