// The controls of the backup window, placed at their dialog-unit positions (converted with the window's font)
// on a client area of 215 x 205 units.
//
// Object names (the contract with the tests): "firmwareCaption", "versionText", "saveButton",
// "restoreButton", "progressLabel", "progressBar", "statusText", "closeButton", "debugGroup", "debugPane".
#pragma once

#include <QSize>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace kvx::backup::app {

struct BackupWindowControls {
    QLabel* versionText;
    QPushButton* saveButton;
    QPushButton* restoreButton;
    QLabel* progressLabel;
    QProgressBar* progressBar;
    QLabel* statusText;
    QPushButton* closeButton;
    QGroupBox* debugGroup;
    QPlainTextEdit* debugPane;
};

// Creates the controls on client, sizes client to the whole dialog and returns them.
BackupWindowControls CreateBackupWindowControls(QWidget* client);

// Widens a fixed-place text, never cuts it, when the desktop's font needs more room than the dialog units
// give it: away from its alignment edge, so a right-aligned caption still ends where it should.
void KeepTextWhole(QLabel* label);

}  // namespace kvx::backup::app
