/*
 * Acts on windows with a given object name as they are shown, through an application-wide event
 * filter that lives as long as this object.
 */
#include "tests/ui/when_shown.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace kvx::testing {

WhenShown::WhenShown(QString name, std::function<void(QWidget*)> action)
    : name_(std::move(name)), action_(std::move(action)) {
    qApp->installEventFilter(this);
}

WhenShown::~WhenShown() { qApp->removeEventFilter(this); }

bool WhenShown::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType() && watched->objectName() == name_) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow()) {
            ++count_;
            QPointer<QWidget> target = widget;
            // Queued rather than run inside the filter, so the action finds the window shown and
            // its exec() loop running. QPointer skips a window deleted in the meantime, and the
            // timer is bound to this object, so nothing fires after it is destroyed.
            QTimer::singleShot(0, this, [this, target] {
                if (target) action_(target);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

std::function<void(QWidget*)> ClickButton(const QString& buttonName) {
    return [buttonName](QWidget* window) {
        auto* button = window->findChild<QAbstractButton*>(buttonName);
        if (button) button->click();
    };
}

}  // namespace kvx::testing
