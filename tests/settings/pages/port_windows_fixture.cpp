/*
 * Clicks a dialog's update button, or else its OK button, and records a test failure when it has
 * neither.
 */
#include "port_windows_fixture.h"

#include <QPushButton>

namespace kvx::settings::testing {

void PressUpdate(QDialog& window) {
    for (const char* name : {"updateButton", "okButton"}) {
        if (auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name))) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no 更新 button";
}

}  // namespace kvx::settings::testing
