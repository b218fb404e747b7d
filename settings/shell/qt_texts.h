// The program speaks Japanese only: Qt's own texts (message box buttons, edit menus) follow when Qt's
// Japanese translation is installed.
#pragma once

class QApplication;

namespace kvx::settings::shell {

// Installs the translation for the application's lifetime; without it Qt's texts stay as they are.
void InstallJapaneseQtTexts(QApplication& app);

}  // namespace kvx::settings::shell
