// Input delivered the way a platform plugin delivers it: queued in Qt's window-system event queue and handled
// by the event loop, so an event loop that excludes user input leaves it waiting. (QTest's key and mouse
// functions hand the event to the widget at once, past any such exclusion.)
#pragma once

#include <QString>

class QWidget;

namespace kvx::testing {

// Queues a press and a release of the key that types text into the widget's window.
void QueueKeyClick(QWidget* window, int key, const QString& text);

}  // namespace kvx::testing
