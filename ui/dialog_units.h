// DialogUnits: positions and sizes given in dialog units, converted to pixels for one font.
//
// A dialog unit is a quarter of the font's average character width horizontally and an eighth of its height
// vertically. The average width is taken over the 52 Latin letters, as Windows measures the dialog font, so a
// layout drawn in dialog units keeps its proportions with whatever font the desktop provides.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

namespace kvx::ui {

class DialogUnits {
  public:
    explicit DialogUnits(const QFont& font);

    int x(int units) const;  // horizontal units to pixels
    int y(int units) const;  // vertical units to pixels
    QSize size(int width, int height) const;
    QRect rect(int left, int top, int width, int height) const;

    int baseWidth() const { return baseWidth_; }
    int baseHeight() const { return baseHeight_; }

  private:
    int baseWidth_;
    int baseHeight_;
};

}  // namespace kvx::ui
