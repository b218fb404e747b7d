/*
 * Finds what the keyboard reaches by pressing Tab through QTest and reading the window's focus
 * widget after each press, and asks Qt's accessibility layer whether a widget is reported visible.
 */
#include "tests/ui/focus_chain.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <algorithm>

namespace kvx::testing {

std::vector<QWidget*> TabStops(QWidget& window, int limit) {
    window.activateWindow();
    // With no focus yet, the first visible, enabled widget in the focus chain that accepts Tab
    // takes it, so the walk has a start; the search ends on coming back round to the window.
    if (window.focusWidget() == nullptr) {
        for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain()) {
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
    std::vector<QWidget*> stops;
    QWidget* now = window.focusWidget();
    for (int press = 0; press < limit && now != nullptr; ++press) {
        // A widget met a second time means Tab has come round, so the walk ends there.
        if (std::find(stops.begin(), stops.end(), now) != stops.end()) break;
        stops.push_back(now);
        QTest::keyClick(now, Qt::Key_Tab);
        now = window.focusWidget();
    }
    return stops;
}

bool ShownToAssistiveTechnology(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    // A widget with no accessible interface counts as not shown.
    return accessible != nullptr && !accessible->state().invisible;
}

}  // namespace kvx::testing
