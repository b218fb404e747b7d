// The way to every settings window, taken from the program's own menus so that a window added to a menu is
// benchmarked with no change here.
//
// AreaWindowRoutes() walks the main dialog's area buttons (AreaButtons()) and their menu dialogs (FindMenu()),
// following submenus: each button that opens a window gives one route, in the operating mode its area button
// sets. A window that two areas offer (the router sheet, the table dialogs, mail...) is reached once per area,
// so it is covered in each mode it exists in. MenuBarRoutes() lists every command of the main dialog's menu
// bar, as the window built it.
#pragma once

#include <string>
#include <vector>

class QMainWindow;

namespace kvx::testing {

// One menu dialog on the way and the button pressed in it.
struct MenuHop {
    std::string menu;    // object name of the menu dialog ("menu185")
    std::string button;  // object name of the button ("dialupButton")
};

struct WindowRoute {
    std::string label;       // as printed: "<area>:<window>" or "menu:<command>"
    std::string areaButton;  // the main dialog's area button; empty for a menu bar command
    std::string action;      // the menu bar action; empty for an area window
    std::vector<MenuHop> hops;  // the menu dialogs from the area button to the window's button
};

std::vector<WindowRoute> AreaWindowRoutes();
std::vector<WindowRoute> MenuBarRoutes(const QMainWindow& window);

}  // namespace kvx::testing
