// The controls of the main dialog, placed at their dialog-unit positions (converted with the window's font).
//
// The upper half holds the operating-mode combo, the six area buttons and the buttons "終了" and "ｷｬﾝｾﾙ"; the
// lower half holds the debug group with its pane. The client area is sized so that the whole window (menu bar
// included) is exactly twice the height of the part above the debug group: halving the window's height hides
// the pane.
//
// Object names: "modeCombo", the area buttons' names (menu_tables.h), "exitButton", "cancelButton",
// "debugGroup", "debugPane".
#pragma once

#include <array>

class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace kvx::settings::shell {

struct MainDialogControls {
    QComboBox* modeCombo;
    std::array<QPushButton*, 6> areaButtons;  // in the order of AreaButtons()
    QPushButton* exitButton;
    QPushButton* cancelButton;
    QGroupBox* debugGroup;
    QPlainTextEdit* debugPane;
};

// Creates the controls on client and sizes client for a window whose menu bar is menuBarHeight pixels high.
MainDialogControls CreateMainDialogControls(QWidget* client, int menuBarHeight);

}  // namespace kvx::settings::shell
