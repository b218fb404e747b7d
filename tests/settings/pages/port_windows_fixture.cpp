#include "port_windows_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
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

QString ShownText(QDialog& window, const char* name) {
    const QString objectName = QString::fromLatin1(name);
    if (auto* label = window.findChild<QLabel*>(objectName)) return label->text();
    if (auto* edit = window.findChild<QLineEdit*>(objectName)) return edit->text();
    if (auto* combo = window.findChild<QComboBox*>(objectName)) return combo->currentText();
    ADD_FAILURE() << "no control " << name;
    return {};
}

}  // namespace kvx::settings::testing
