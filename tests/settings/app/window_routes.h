// The way to every settings window, taken from the program's own menus so that a window added to a menu is
// benchmarked and tested with no change here (the window benchmark, the window fit test).
//
// AreaWindowRoutes() walks the main dialog's area buttons (AreaButtons()) and their menu dialogs (FindMenu()),
// following submenus: each button that opens a window gives one route, in the operating mode its area button
// sets. A window that two areas offer (the router sheet, the table dialogs, mail...) is reached once per area,
// so it is covered in each mode it exists in. MenuBarRoutes() lists every command of the main dialog's menu
// bar, as the window built it. ShellTest::followRoute() (shell_fixture.h) presses the way of a route;
// FirstWindow acts on the window it opens.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QMainWindow;
class QWidget;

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

// Acts on the first settings window shown while it lives: any dialog but the menu dialogs, the waiting
// window and message boxes. The action runs from the window's own event loop (queued after its show).
class FirstWindow final : public QObject {
  public:
    explicit FirstWindow(std::function<void(QWidget*)> action);
    ~FirstWindow() override;
    int count() const { return count_; }
    const QString& name() const { return name_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void(QWidget*)> action_;
    int count_ = 0;
    QString name_;
};

}  // namespace kvx::testing
