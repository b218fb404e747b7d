// What both programs set up before their window opens.
#pragma once

class QCoreApplication;

namespace kvx::ui {

// The programs speak Japanese only: Qt's own texts (file dialog labels, message box buttons) follow, from the
// qtbase translation installed with Qt. Without that file they stay as Qt ships them.
void InstallJapaneseQtTexts(QCoreApplication& app);

}  // namespace kvx::ui
