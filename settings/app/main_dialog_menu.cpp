// The menu bar and its commands: version information, initialise, administrator password, clock, help and
// utility information.
#include <QMenuBar>

#include "settings/areas/maintenance_commands.h"
#include "settings/areas/version_info.h"
#include "settings/pages/page_help.h"
#include "settings/app/clock_dialog.h"
#include "settings/app/initialise_dialog.h"
#include "settings/app/main_dialog.h"
#include "settings/app/password_dialog.h"
#include "settings/app/program_icon.h"
#include "settings/app/version_dialog.h"
#include "ui/about_box.h"

namespace kvx::settings::shell {

namespace {

constexpr int kMainHelpContext = 1;

}  // namespace

void MainDialog::createMenuBar() {
    // A command pairs its menu text and object name with the member function that its action's
    // triggered signal runs on this window.
    struct Command {
        const char* text;
        const char* name;
        void (MainDialog::*run)();
    };
    struct Popup {
        const char* title;
        const char* name;
        std::vector<Command> commands;
    };
    // The popups and their commands appear on the menu bar in the order of this array.
    const Popup popups[] = {
        {"メンテナンス",
         "maintenanceMenu",
         {{"バージョン情報", "versionAction", &MainDialog::showVersionInfo},
          {"初期化", "initialiseAction", &MainDialog::initialise},
          {"管理者パスワード", "passwordAction", &MainDialog::changePassword}}},
        {"表示", "viewMenu", {{"日時変更", "clockAction", &MainDialog::changeClock}}},
        {"ヘルプ",
         "helpMenu",
         {{"ヘルプ", "helpAction", &MainDialog::showHelp},
          {"ユーティリティ情報", "utilityInfoAction", &MainDialog::showUtilityInfo}}},
    };
    for (const Popup& popup : popups) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(popup.title));
        menu->setObjectName(QString::fromLatin1(popup.name));
        for (const Command& command : popup.commands) {
            QAction* action = menu->addAction(QString::fromUtf8(command.text));
            action->setObjectName(QString::fromLatin1(command.name));
            // The bool argument of triggered is dropped, since the member functions take none.
            connect(action, &QAction::triggered, this, command.run);
        }
    }
}

void MainDialog::showVersionInfo() {
    VersionInfo versions;
    LinkExchange exchange(link_);
    // A nonzero result is a failed read: the stop message is shown and no version dialog opens.
    if (ReadVersionInfo(exchange, versions) != 0) {
        session_.show(this, QStringLiteral("バージョン情報の取得に失敗しました。"), ui::MessageIcon::Stop);
        return;
    }
    VersionDialog(versions, this).exec();
}

void MainDialog::initialise() {
    InitialiseDialog dialog(this);
    // Cancelling the dialog sends nothing and leaves the window open.
    if (dialog.exec() != QDialog::Accepted) return;
    LinkExchange exchange(link_);
    // The device restarts: the answer is not looked at.
    SendInitialise(exchange, dialog.choice());
    appendDebugText("init ok\r\n");
    // This is set before the close is requested, so the close sequence receives skipLogout_ as
    // true once the device restarts.
    skipLogout_ = true;
    // The close is queued, so it runs after this slot has returned, not inside it.
    requestClose(ExitReason::None);
}

void MainDialog::changePassword() {
    PasswordDialog(session_, this).run();
    // The commit buttons are refreshed so they follow whatever the dialog left in the records.
    refreshCommitButtons();
}

void MainDialog::changeClock() {
    ClockDialog(session_, this).run();
    refreshCommitButtons();
}

void MainDialog::showHelp() { ShowHelp(this, kMainHelpContext); }

void MainDialog::showUtilityInfo() {
    // The version text is fixed here; it is not read from the device.
    ui::AboutBox(ProgramIcon(), QStringLiteral("設定ユーティリティのバージョン"),
                 QStringLiteral("Version 1.01"), this)
        .exec();
}

}  // namespace kvx::settings::shell
