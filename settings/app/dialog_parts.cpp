/*
 * Widget builders for the shell's dialogs. Each gives the widget a parent and an object name taken
 * from a Latin-1 C string. AddButtonRow combines NamedButton with a leading stretch to add a
 * right-aligned row to a layout and returns the buttons in the order given.
 */
#include "settings/app/dialog_parts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "settings/pages/device_text_limit.h"

namespace kvx::settings::shell {

QPushButton* NamedButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // With auto-default off, only a button made default explicitly answers Enter.
    button->setAutoDefault(false);
    return button;
}

QLabel* NamedLabel(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QLineEdit* ReadOnlyText(const QString& text, const char* name, QWidget* parent) {
    // 32767 is QLineEdit's own default maximum length, so the shown text is limited no more than
    // in a plain edit.
    QLineEdit* edit = LimitedEdit(name, 32767, parent);
    edit->setText(text);
    edit->setReadOnly(true);
    // At least 24 '0' widths wide, whatever the text.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 24);
    return edit;
}

QLineEdit* LimitedEdit(const char* name, int maxLength, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    // The validator is parented to the edit, so it is deleted with it.
    edit->setValidator(new DeviceTextLimit(0, edit));
    return edit;
}

std::vector<QPushButton*> AddButtonRow(QBoxLayout* layout, QWidget* parent,
                                       std::initializer_list<std::pair<QString, const char*>> buttons) {
    auto* row = new QHBoxLayout;
    // The stretch placed before the buttons pushes them to the right.
    row->addStretch(1);
    std::vector<QPushButton*> created;
    for (const auto& [text, name] : buttons) {
        created.push_back(NamedButton(text, name, parent));
        row->addWidget(created.back());
    }
    layout->addLayout(row);
    return created;
}

}  // namespace kvx::settings::shell
