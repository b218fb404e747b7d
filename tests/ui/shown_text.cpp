/*
 * Reads the text a window shows in a named control, so tests can assert on what the user sees.
 */
#include "tests/ui/shown_text.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace kvx::testing {

QString ShownText(const QWidget& window, const char* name) {
    const QString objectName = QString::fromLatin1(name);
    // Tried in this order, so a label wins over an edit or combo box of the same name; findChild
    // searches all descendants, not just direct children.
    if (auto* label = window.findChild<QLabel*>(objectName)) return label->text();
    if (auto* edit = window.findChild<QLineEdit*>(objectName)) return edit->text();
    if (auto* combo = window.findChild<QComboBox*>(objectName)) return combo->currentText();
    ADD_FAILURE() << "no control " << name;
    return QStringLiteral("<missing %1>").arg(objectName);
}

}  // namespace kvx::testing
