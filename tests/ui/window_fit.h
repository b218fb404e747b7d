// Whether a window fits a small screen as a user sees it: within 1024x768 less the frame a desktop draws
// around it, as large as its layout needs, and with every widget it shows inside it. The settings program's
// windows, the port dialogs of both programs and the backup window are held to it.
//
// Pixel sizes depend on the fonts. The limits were met with DejaVu Sans and Noto Sans CJK JP (Debian's
// fonts-dejavu-core and fonts-noto-cjk, which scripts/deps.sh installs); every failure names the fonts the
// window was drawn with here, so a failure on a machine with other fonts says so.
#pragma once

#include <string>

class QWidget;

namespace kvx::testing {

// The screen the windows must fit, less a title bar and borders a desktop draws around them.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 36;

// "drawn with DejaVu Sans, Japanese in Noto Sans CJK JP; measured with ...": the hint every failure carries.
std::string FontHint(const QWidget& window);

// The window with its frame fits the screen.
void ExpectFitsASmallScreen(const QWidget& window, const std::string& where);

// Every widget shown in the window lies inside it, and the window is at least as large as its layout needs:
// nothing is cut off. (What scrolls inside a scroll area is that area's business.)
void ExpectWholeContentVisible(QWidget& window, const std::string& where);

}  // namespace kvx::testing
