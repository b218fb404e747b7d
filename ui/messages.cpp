/*
 * Routes message boxes through a replaceable Messages object. messages() returns an installed
 * replacement or else a function-local MessageBoxMessages, and showMessage forwards to it. The
 * QMessageBox implementation maps the enums to Qt icons and button sets, runs the box modally and
 * maps the clicked button back. When no button matches, it falls back to the set's escape answer.
 */
#include "ui/messages.h"

#include <QMessageBox>

namespace kvx::ui {

namespace {

// Not owned: installMessages only stores the pointer, so a replacement must outlive its use or be
// uninstalled with nullptr.
Messages* installed = nullptr;

QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::None:
            return QMessageBox::NoIcon;
        case MessageIcon::Stop:
            return QMessageBox::Critical;
        case MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Information:
            return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons BoxButtons(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return QMessageBox::Ok;
        case MessageButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// The answer for a box closed without a button: the escape button of its set.
MessageAnswer EscapeAnswer(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return MessageAnswer::Ok;
        case MessageButtons::YesNo:
            return MessageAnswer::No;
        case MessageButtons::OkCancel:
        case MessageButtons::YesNoCancel:
            return MessageAnswer::Cancel;
    }
    return MessageAnswer::Cancel;
}

}  // namespace

QString BoxCaption(const QString& caption) { return caption.isEmpty() ? QStringLiteral(" ") : caption; }

MessageAnswer MessageBoxMessages::show(QWidget* owner, const QString& caption, const QString& text,
                                       MessageIcon icon, MessageButtons buttons, const QString& details) {
    QString shown = text;
    // Each "\r\n" pair becomes a single "\n", so it shows as one line break. A lone "\r" is left
    // as it is.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(BoxIcon(icon), BoxCaption(caption), shown, BoxButtons(buttons), owner);
    box.setObjectName(QStringLiteral("messageBox"));
    // Plain text, so markup-like characters in program texts appear as typed instead of being
    // rendered.
    box.setTextFormat(Qt::PlainText);
    if (!details.isEmpty()) box.setDetailedText(details);
    switch (box.exec()) {
        case QMessageBox::Ok:
            return MessageAnswer::Ok;
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        // Any other result, such as closing the box with no button, takes the escape answer: a
        // YesNo box gives No.
        default:
            return EscapeAnswer(buttons);
    }
}

Messages& messages() {
    static MessageBoxMessages boxes;
    // The default box object is created on the first call and lives until the process ends.
    return installed ? *installed : boxes;
}

void installMessages(Messages* replacement) { installed = replacement; }

MessageAnswer showMessage(QWidget* owner, const QString& caption, const QString& text, MessageIcon icon,
                          MessageButtons buttons) {
    return messages().show(owner, caption, text, icon, buttons);
}

}  // namespace kvx::ui
