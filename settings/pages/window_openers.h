// The settings windows by name: what the menu dialogs' buttons open (menu_tables.h names the window of each
// button), so that a new window is reached by adding one line to the table in window_openers.cpp.
//
// An opener runs its window's whole cycle modally over `parent` in the current sheetMode (run_state.h). The
// names are the areas' stable names (settings/areas/all_areas.h) where the window edits one area.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <string>

namespace kvx::settings {

using WindowOpener = std::function<void(QWidget* parent)>;
using WindowOpeners = std::map<std::string, WindowOpener, std::less<>>;

// Every window the program can open from its menus, by name.
const WindowOpeners& SettingsWindows();

}  // namespace kvx::settings
