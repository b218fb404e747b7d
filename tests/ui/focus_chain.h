// What a keyboard and a screen reader reach in a window: the widgets Tab visits from the window's first
// focus stop until it comes round again, and whether a widget is in the accessibility tree as shown.
#pragma once

#include <vector>

class QWidget;

namespace kvx::testing {

// The widgets Tab visits in `window`, starting from its current focus (or its first focus stop), in order,
// each once; at most `limit` presses.
std::vector<QWidget*> TabStops(QWidget& window, int limit = 400);

// True when assistive technology is told the widget is there to be read: its accessible interface does not
// report it invisible.
bool ShownToAssistiveTechnology(QWidget* widget);

}  // namespace kvx::testing
