// Messages: every message box of both programs goes through this one interface, so that tests can read what
// was shown and answer it without a modal box.
//
// messages() is the process-wide implementation: QMessageBox unless a test has installed another one (see
// recording_messages.h). Texts are passed exactly as the programs word them, "\r\n" line breaks included; the
// box shows each "\r\n" as one line break.
#pragma once

#include <QString>

class QWidget;

namespace kvx::ui {

enum class MessageIcon { None, Stop, Exclamation, Question, Information };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

class Messages {
  public:
    virtual ~Messages() = default;
    // Shows the message modally over owner (may be null) and returns the button the user chose; closing the
    // box without a button answers Cancel (or No where there is no Cancel, Ok for an Ok-only box). Details
    // that are not empty (plain text, "\n" line breaks) are behind the box's details button.
    virtual MessageAnswer show(QWidget* owner, const QString& caption, const QString& text, MessageIcon icon,
                               MessageButtons buttons, const QString& details = {}) = 0;
};

// The QMessageBox implementation.
class MessageBoxMessages final : public Messages {
  public:
    MessageAnswer show(QWidget* owner, const QString& caption, const QString& text, MessageIcon icon,
                       MessageButtons buttons, const QString& details = {}) override;
};

// The title a box is given for a caption. An empty caption (a configuration without the product title)
// becomes one blank: the window system would otherwise put the program's file name in an empty title bar.
QString BoxCaption(const QString& caption);

Messages& messages();
// Replaces the process-wide implementation; nullptr restores the QMessageBox one. Not owned.
void installMessages(Messages* replacement);

// messages().show(...) with the common defaults: an OK button.
MessageAnswer showMessage(QWidget* owner, const QString& caption, const QString& text,
                          MessageIcon icon = MessageIcon::None, MessageButtons buttons = MessageButtons::Ok);

}  // namespace kvx::ui
