// Small builders for the shell's dialogs: widgets created with their object name (the name is what the
// tests find them by) and the row of buttons at the bottom of a dialog.
#pragma once

#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kvx::settings::shell {

QPushButton* NamedButton(const QString& text, const char* name, QWidget* parent);
QLabel* NamedLabel(const QString& text, const char* name, QWidget* parent);
// A read-only text box (selectable, like a static text that can be copied).
QLineEdit* ReadOnlyText(const QString& text, const char* name, QWidget* parent);
// An edit for user input with its character limit; control characters are refused as typed or pasted.
QLineEdit* LimitedEdit(const char* name, int maxLength, QWidget* parent);

// A right-aligned row of buttons (text, object name) added to `layout`; returns the buttons in order.
std::vector<QPushButton*> AddButtonRow(QBoxLayout* layout, QWidget* parent,
                                       std::initializer_list<std::pair<QString, const char*>> buttons);

}  // namespace kvx::settings::shell
