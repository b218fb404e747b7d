#include "port_windows_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "tests/ui/when_shown.h"

namespace kvx::settings::testing {

int PortWindowTest::openWindow(const char* name, const std::function<void(QWidget*)>& open,
                               const std::function<void(QDialog&)>& act) {
    kvx::testing::WhenShown whenShown(QString::fromLatin1(name), [&act](QWidget* window) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (!dialog) return;
        act(*dialog);
        if (dialog->isVisible()) dialog->reject();
    });
    open(nullptr);
    return whenShown.count();
}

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
