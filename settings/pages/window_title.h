// A long window title (a caption with the port mapping after it, "ブロードバンド設定 (wan0 → LAN，...)") is shown
// whole: the window is widened to give its title bar room for it when it then still fits a 1024-pixel
// screen; where it does not, the whole title is the window's tooltip and its accessible description, so it
// can still be read.
#pragma once

class QWidget;

namespace kvx::settings {

// The room a title bar takes beside the title (the window's icon and its buttons), and the widest a window
// may become for its title.
constexpr int kTitleBarRoom = 150;
constexpr int kWidestForTitle = 1024 - 16;

// Called before the window is shown (a window not sized yet first gets the size showing it would give it).
void ShowWholeTitle(QWidget& window);

// The width a title bar needs for the window's title (in the window's font, bold as title bars draw it).
int TitleBarWidth(const QWidget& window);

}  // namespace kvx::settings
