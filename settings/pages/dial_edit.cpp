/*
 * Implements the dial edit. The constructor sets the default length, installs a validator with no
 * byte limit that drops line breaks, and turns off input methods; keyPressEvent lets a key reach
 * QLineEdit only when Passes accepts it.
 */
#include "settings/pages/dial_edit.h"

#include <QKeyEvent>

#include "settings/pages/device_text_limit.h"

namespace kvx::settings {

namespace {

constexpr QStringView kDialCharacters = u"0123456789./()-#*";

bool IsEditingKey(int key) {
    switch (key) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            return true;
        default:
            return false;
    }
}

bool IsClipboardKey(const QKeyEvent& event) {
    // Shift and the keypad flag are ignored, so Ctrl+Shift+V still pastes, but Ctrl combined with
    // Alt or Meta is refused.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers != Qt::ControlModifier) return false;
    const int key = event.key();
    return key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X;
}

}  // namespace

DialEdit::DialEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(kDefaultMaxLength);
    setValidator(new DeviceTextLimit(0, this, DeviceTextLimit::LineBreaks::Drop));
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhNoPredictiveText);
}

bool DialEdit::Passes(const QKeyEvent& event) {
    // Editing keys pass with any modifier, so Shift+End selects and Ctrl+Left moves by word.
    if (IsEditingKey(event.key())) return true;
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return IsClipboardKey(event);
    }
    const QString text = event.text();
    // A press whose text is empty (such as a dead key) or longer than one character is refused.
    return text.size() == 1 && kDialCharacters.contains(text.front());
}

void DialEdit::keyPressEvent(QKeyEvent* event) {
    if (!Passes(*event)) {
        event->accept();  // swallowed: neither the edit nor the dialog sees it
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace kvx::settings
