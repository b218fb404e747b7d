// RecordingMessages: the message interface for tests. While it lives it replaces the QMessageBox
// implementation, records every message (owner, caption, text, icon, buttons, details) and answers at once: with the
// next queued answer, else with the first button of the box (Ok or Yes).
#pragma once

#include <QList>
#include <QString>
#include <deque>

#include "ui/messages.h"

namespace kvx::ui {

struct ShownMessage {
    QString ownerName;  // the owner's objectName, empty without an owner
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    QString details;  // behind the details button; empty without one
};

class RecordingMessages final : public Messages {
  public:
    RecordingMessages();
    ~RecordingMessages() override;
    RecordingMessages(const RecordingMessages&) = delete;
    RecordingMessages& operator=(const RecordingMessages&) = delete;

    MessageAnswer show(QWidget* owner, const QString& caption, const QString& text, MessageIcon icon,
                       MessageButtons buttons, const QString& details = {}) override;

    // Answers for the coming messages, in order.
    void queueAnswer(MessageAnswer answer) { answers_.push_back(answer); }
    const QList<ShownMessage>& shown() const { return shown_; }

  private:
    QList<ShownMessage> shown_;
    std::deque<MessageAnswer> answers_;
};

}  // namespace kvx::ui
