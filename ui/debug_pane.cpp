/*
 * Shrinks a main window to its upper half and hides the pane's widgets when the debug pane is off.
 */
#include "ui/debug_pane.h"

#include <QWidget>

namespace kvx::ui {

void FitDebugPane(QWidget& window, bool shown, std::initializer_list<QWidget*> paneWidgets) {
    if (shown) return;
    for (QWidget* widget : paneWidgets) widget->hide();
    window.setFixedSize(window.width(), window.height() / 2);
}

}  // namespace kvx::ui
