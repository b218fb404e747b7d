/*
 * Layout checks for window tests. One check compares the window plus an assumed desktop frame
 * against a 1024x768 screen. The other checks that the window is at least its minimumSizeHint and
 * that every shown child widget lies inside its rectangle. Every failure message ends with
 * FontHint, which names the fonts used here and the fonts the limits were met with.
 */
#include "tests/ui/window_fit.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QFontDatabase>
#include <QFontInfo>
#include <QWidget>

namespace kvx::testing {

namespace {

constexpr const char* kMeasuredWith = "DejaVu Sans, Japanese in Noto Sans CJK JP";

// The family Qt draws Japanese text in: the first Japanese family it knows, as the font fallback takes it.
QString JapaneseFamily() {
    const QStringList families = QFontDatabase::families(QFontDatabase::Japanese);
    return families.contains(QStringLiteral("Noto Sans CJK JP")) ? QStringLiteral("Noto Sans CJK JP")
           : families.isEmpty()                                  ? QStringLiteral("no Japanese font")
                                                                 : families.front();
}

}  // namespace

std::string FontHint(const QWidget& window) {
    return " (drawn with " + QFontInfo(window.font()).family().toStdString() + ", Japanese in " +
           JapaneseFamily().toStdString() + "; the limits were met with " + kMeasuredWith + ")";
}

void ExpectFitsASmallScreen(const QWidget& window, const std::string& where) {
    // Example: a 1016x732 window fits exactly (1016+8=1024, 732+36=768), and one pixel more in
    // either direction fails.
    EXPECT_LE(window.width() + kFrameWidth, kScreenWidth) << where << ": too wide" << FontHint(window);
    EXPECT_LE(window.height() + kFrameHeight, kScreenHeight) << where << ": too high" << FontHint(window);
}

void ExpectWholeContentVisible(QWidget& window, const std::string& where) {
    const QSize needed = window.minimumSizeHint();
    EXPECT_GE(window.width(), needed.width()) << where << FontHint(window);
    EXPECT_GE(window.height(), needed.height()) << where << FontHint(window);
    for (QWidget* child : window.findChildren<QWidget*>()) {
        // Hidden widgets are not drawn, and separate windows parented here (dialogs) are not drawn
        // inside this window, so neither is checked.
        if (!child->isVisible() || child->isWindow()) continue;
        const auto* area = qobject_cast<QAbstractScrollArea*>(child->parentWidget());
        // A scroll area's viewport is skipped, and the loop below skips anything placed inside a
        // viewport at any depth, since scrolled content may lie beyond the window by design.
        if (area && child == area->viewport()) continue;
        bool scrolled = false;
        for (QWidget* up = child->parentWidget(); up && up != &window; up = up->parentWidget()) {
            if (auto* outer = qobject_cast<QAbstractScrollArea*>(up->parentWidget());
                outer && up == outer->viewport())
                scrolled = true;
        }
        if (scrolled) continue;
        // mapTo gives the child's top-left corner in window coordinates, going through every
        // parent in between.
        const QRect inWindow(child->mapTo(&window, QPoint(0, 0)), child->size());
        EXPECT_TRUE(window.rect().contains(inWindow))
            << where << ": " << child->metaObject()->className() << " " << child->objectName().toStdString()
            << " at " << inWindow.x() << "," << inWindow.y() << " " << inWindow.width() << "x"
            << inWindow.height() << " outside " << window.width() << "x" << window.height() << FontHint(window);
    }
}

}  // namespace kvx::testing
