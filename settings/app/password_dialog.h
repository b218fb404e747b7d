// The administrator password dialog (menu "管理者パスワード"): the old password, the new one and its
// re-entry, each masked and at most 8 characters.
//
// Load: "show router\r" (3000 ms) for "admin_password:". "更新": the old password must equal the device's
// exactly ("古いパスワードの入力に間違いがあります。"), the new one its re-entry
// ("新しいパスワードの入力に間違いがあります。"), both OK-only without icon, the dialog staying open; a new
// password holding a control character or a character the device cannot take counts as a wrong new password.
// Then, when the new password differs, "administrator password %s\r" is sent (an empty new password is sent
// with an empty argument). Help context 38.
//
// The cycle is the stand-alone settings dialog's (settings_dialog.h).
//
// Object names: "passwordDialog", "oldPassword", "newPassword", "reentryPassword" and the buttons of
// settings_dialog.h.
#pragma once

#include "settings/app/shell_session.h"
#include "settings/pages/settings_dialog.h"

class QLineEdit;

namespace kvx::settings::shell {

class PasswordDialog final : public SettingsDialog {
    Q_OBJECT

  public:
    PasswordDialog(const ShellSession& session, QWidget* parent);

  protected:
    void fill() override;
    bool save() override;

  private:
    QLineEdit* oldPassword_;
    QLineEdit* newPassword_;
    QLineEdit* reentry_;
};

}  // namespace kvx::settings::shell
