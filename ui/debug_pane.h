// The debug pane of a main window stands in the window's lower half, shown when the configuration's DEBUG is
// 99. Without it the window keeps its left, top and width and loses that half, and the pane's widgets are
// hidden as well: neither Tab nor the accessibility tree then reaches a pane that is out of view.
#pragma once

#include <initializer_list>

class QWidget;

namespace kvx::ui {

// Leaves `window` its upper half, hiding `paneWidgets`, unless the pane is `shown`.
void FitDebugPane(QWidget& window, bool shown, std::initializer_list<QWidget*> paneWidgets);

}  // namespace kvx::ui
