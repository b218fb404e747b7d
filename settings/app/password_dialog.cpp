/*
 * The administrator-password dialog: three masked edits of at most eight characters, over the
 * administrator area's device for the current sheetMode. save checks the entries with
 * PasswordChangeMessage against workRecord's current password. On success it stores the new
 * password in workRecord; nothing is sent from here.
 */
#include "settings/app/password_dialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "settings/app/dialog_parts.h"
#include "settings/areas/maintenance_commands.h"
#include "settings/areas/record_parts.h"
#include "settings/engine/run_state.h"

namespace kvx::settings::shell {

namespace {

constexpr int kPasswordLength = 8;
constexpr int kHelpContext = 38;

QLineEdit* PasswordEdit(const char* name, QWidget* parent) {
    QLineEdit* edit = LimitedEdit(name, kPasswordLength, parent);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

}  // namespace

PasswordDialog::PasswordDialog(const ShellSession& session, QWidget* parent)
    : SettingsDialog(LinkAreaDevice(AdministratorArea(), runState().sheetMode, *session.link), kHelpContext,
                     parent),
      oldPassword_(PasswordEdit("oldPassword", this)),
      newPassword_(PasswordEdit("newPassword", this)),
      reentry_(PasswordEdit("reentryPassword", this)) {
    setObjectName(QStringLiteral("passwordDialog"));
    setWindowTitle(QStringLiteral("管理者パスワード"));

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("古いパスワード"), oldPassword_);
    form->addRow(QStringLiteral("新しいパスワード"), newPassword_);
    form->addRow(QStringLiteral("新しいパスワード（再入力）"), reentry_);
    layout->addLayout(form);
    addDialogButtons(layout);
}

// Input starts in the old-password field.
void PasswordDialog::fill() { oldPassword_->setFocus(); }

bool PasswordDialog::save() {
    std::string newPassword;
    const std::string problem =
        PasswordChangeMessage(oldPassword_->text().toStdString(), newPassword_->text().toStdString(),
                              reentry_->text().toStdString(), workRecord().main.adminPassword, newPassword);
    // PasswordChangeMessage returns an empty string when the entries pass, and then fills
    // newPassword. Otherwise its text is shown and the save reports failure.
    if (!problem.empty()) {
        showInputMessage(problem);
        return false;
    }
    // Only the work record changes, and the value stored is the one PasswordChangeMessage
    // produced, not the raw edit text.
    workRecord().main.adminPassword = newPassword;
    return true;
}

}  // namespace kvx::settings::shell
