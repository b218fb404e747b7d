/*
 * Widens a window until its bold title fits beside the title bar's fixed room, up to a 1008-pixel
 * cap, and otherwise makes the title the window's tooltip and accessible description.
 */
#include "settings/pages/window_title.h"

#include <QFontMetrics>
#include <QWidget>

namespace kvx::settings {

int TitleBarWidth(const QWidget& window) {
    QFont font = window.font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + kTitleBarRoom;
}

void ShowWholeTitle(QWidget& window) {
    // The size showing it would give a window not sized yet.
    if (!window.testAttribute(Qt::WA_Resized)) window.adjustSize();
    const int needed = TitleBarWidth(window);
    if (window.width() >= needed) return;
    if (needed <= kWidestForTitle && window.maximumWidth() >= needed) {
        window.resize(needed, window.height());
        // Size constraints can clamp the resize, so the width is checked again before falling
        // back.
        if (window.width() >= needed) return;
    }
    window.setToolTip(window.windowTitle());
    window.setAccessibleDescription(window.windowTitle());
}

}  // namespace kvx::settings
