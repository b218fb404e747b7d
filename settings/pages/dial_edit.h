// DialEdit: the edit of every address and number on the pages. It lets through only what such a value is
// made of, judged by the character a key produces rather than by the key's position, so it behaves the same
// on every keyboard layout:
//
// - characters: the digits and "./()-#*" (addresses "0123456789./", dial strings "0123456789()-#*");
// - editing and navigation: Backspace, Delete, the arrow keys, Home, End (with any modifier, so Shift
//   selects); Tab and Backtab move the focus; Return, Enter and Escape reach the dialog (its default button
//   and Cancel);
// - Ctrl+C, Ctrl+V and Ctrl+X (copy, paste, cut);
// - every other key is swallowed, letters included.
//
// Text arriving by other means (paste, the context menu, drag and drop) is not filtered by key: the page's
// rules examine it when OK is pressed; only a text holding a control character is refused at once (the
// validator every edit has, device_text_limit.h), except that line breaks are taken out with a beep (an
// address pasted with its line end keeps its text). Input methods are off. The text is limited to 18
// characters unless the page gives another limit.
#pragma once

#include <QLineEdit>

class QKeyEvent;

namespace kvx::settings {

class DialEdit final : public QLineEdit {
    Q_OBJECT

  public:
    static constexpr int kDefaultMaxLength = 18;

    explicit DialEdit(QWidget* parent = nullptr);

    // True when the key press reaches the edit.
    static bool Passes(const QKeyEvent& event);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kvx::settings
