#include "tests/ui/window_system_input.h"

#include <QWidget>
#include <QWindow>

// QtGui's entry point for platform input (declared in its platform headers, which are not installed): with
// asynchronous delivery the event joins the window-system queue like real input from the display server.
class QWindowSystemInterface {
  public:
    struct AsynchronousDelivery {};
    template <typename Delivery>
    static bool handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                               const QString& text, bool autorepeat, ushort count);
};

namespace kvx::testing {

void QueueKeyClick(QWidget* window, int key, const QString& text) {
    QWindow* handle = window->window()->windowHandle();
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            handle, type, key, Qt::NoModifier, text, false, 1);
}

}  // namespace kvx::testing
