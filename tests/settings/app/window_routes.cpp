/*
 * Turns the program's menu tables and the main dialog's menu bar into routes to settings windows,
 * and watches for the first settings dialog a route opens. AreaWindowRoutes starts one route per
 * area button whose menu table exists, and Walk extends it through nested menu tables, adding one
 * hop per menu dialog passed. MenuBarRoutes reads the actions of an already built main window. A
 * FirstWindow must exist before a route is followed, since it only sees Show events delivered
 * while it is installed as an application-wide event filter.
 */
#include "window_routes.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <string_view>

#include "settings/app/menu_tables.h"

namespace kvx::testing {

namespace {

using settings::shell::FindMenu;
using settings::shell::MenuEntry;
using settings::shell::MenuTable;
using settings::shell::MenuTarget;

// Only a strict suffix is removed, so a name equal to the suffix stays whole; "lanAreaButton" with
// "AreaButton" gives "lan".
std::string Stripped(std::string_view name, std::string_view suffix) {
    if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix)
        name.remove_suffix(suffix.size());
    return std::string(name);
}

// Each entry gets its own copy of the route so far, so sibling entries never share hops; the hop's
// menu name is "menu" plus the table's resource number, the same form FirstWindow skips as a menu
// dialog.
void Walk(const MenuTable& menu, const WindowRoute& way, std::vector<WindowRoute>& routes) {
    for (const MenuEntry& entry : menu.entries) {
        WindowRoute next = way;
        next.hops.push_back({"menu" + std::to_string(menu.resource), entry.name});
        if (entry.target == MenuTarget::Submenu) {
            // A submenu that names no table would leave its button without a window; the bench then shows
            // the button as a route that opens nothing.
            if (const MenuTable* submenu = FindMenu(entry.submenu)) {
                Walk(*submenu, next, routes);
                continue;
            }
            // With no table to walk into, the submenu entry is kept as a route of its own,
            // labelled by the entry's name rather than a window.
            next.label += entry.name;
        } else {
            next.label += entry.window;
        }
        routes.push_back(std::move(next));
    }
}

}  // namespace

std::vector<WindowRoute> AreaWindowRoutes() {
    std::vector<WindowRoute> routes;
    for (const auto& area : settings::shell::AreaButtons()) {
        const MenuTable* menu = FindMenu(area.menu);
        if (!menu) continue;
        WindowRoute way;
        way.label = Stripped(area.name, "AreaButton") + ":";
        way.areaButton = area.name;
        Walk(*menu, way, routes);
    }
    return routes;
}

std::vector<WindowRoute> MenuBarRoutes(const QMainWindow& window) {
    std::vector<WindowRoute> routes;
    for (const QAction* popup : window.menuBar()->actions()) {
        const QMenu* menu = popup->menu();
        if (!menu) continue;
        for (const QAction* command : menu->actions()) {
            // Separators and commands without an object name are skipped, because a menu bar route
            // names its action by object name.
            if (command->isSeparator() || command->objectName().isEmpty()) continue;
            const std::string name = command->objectName().toStdString();
            // No area button and no hops: a menu bar command is reached by triggering its action
            // alone.
            routes.push_back({"menu:" + Stripped(name, "Action"), "", name, {}});
        }
    }
    return routes;
}

FirstWindow::FirstWindow(std::function<void(QWidget*)> action) : action_(std::move(action)) {
    qApp->installEventFilter(this);
}

FirstWindow::~FirstWindow() { qApp->removeEventFilter(this); }

bool FirstWindow::eventFilter(QObject* watched, QEvent* event) {
    static const QRegularExpression menu(QStringLiteral("^menu\\d+$"));
    if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched)) {
        const QString name = watched->objectName();
        const bool settingsWindow = name != QLatin1String("waitDialog") && name != QLatin1String("messageBox") &&
                                    !menu.match(name).hasMatch();
        // count_ counts every settings dialog shown, but only the first sets name_ and schedules
        // the action, so a window opened from within the action does not start it again.
        if (settingsWindow && ++count_ == 1) {
            name_ = name;
            QPointer<QWidget> target = static_cast<QWidget*>(watched);
            // The zero timer runs the action after the show completes, from the dialog's own event
            // loop; the QPointer skips it if the dialog was destroyed first.
            QTimer::singleShot(0, this, [this, target] {
                if (target) action_(target);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kvx::testing
