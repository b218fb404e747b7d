/*
 * Converts dialog units to pixels, using two base values measured once from a font's metrics.
 */
#include "ui/dialog_units.h"

#include <QFontMetrics>

namespace kvx::ui {

namespace {

// units * base / divisor, rounded to the nearest pixel.
int Scale(int units, int base, int divisor) {
    const long long product = static_cast<long long>(units) * base;
    const long long half = divisor / 2;
    // Rounds half away from zero. With base 7, x(2) is 14/4=3.5, which gives 4, and x(-2) gives
    // -4. The long long product keeps large values from overflowing int.
    return static_cast<int>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    static const QString kLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The average letter width, rounded to whole pixels. For example, 338 pixels over 26 letter
    // pairs gives 13, and (13+1)/2 gives 7.
    baseWidth_ = (metrics.horizontalAdvance(kLetters) / 26 + 1) / 2;
    baseHeight_ = metrics.height();
}

int DialogUnits::x(int units) const { return Scale(units, baseWidth_, 4); }
int DialogUnits::y(int units) const { return Scale(units, baseHeight_, 8); }

QSize DialogUnits::size(int width, int height) const { return {x(width), y(height)}; }

QRect DialogUnits::rect(int left, int top, int width, int height) const {
    return {x(left), y(top), x(width), y(height)};
}

}  // namespace kvx::ui
