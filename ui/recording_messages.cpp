/*
 * Implements Messages for tests: it registers itself on construction and unregisters on
 * destruction, logging each call and answering without showing a window.
 */
#include "ui/recording_messages.h"

#include <QWidget>

namespace kvx::ui {

RecordingMessages::RecordingMessages() { installMessages(this); }

RecordingMessages::~RecordingMessages() { installMessages(nullptr); }

MessageAnswer RecordingMessages::show(QWidget* owner, const QString& caption, const QString& text,
                                      MessageIcon icon, MessageButtons buttons, const QString& details) {
    shown_.append({owner ? owner->objectName() : QString(), caption, text, icon, buttons, details});
    if (!answers_.empty()) {
        const MessageAnswer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    // With no queued answer left, YesNo and YesNoCancel boxes get Yes, and every other button set
    // gets Ok.
    const bool yesFirst = buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel;
    return yesFirst ? MessageAnswer::Yes : MessageAnswer::Ok;
}

}  // namespace kvx::ui
