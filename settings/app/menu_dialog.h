// MenuDialog: one menu dialog of an operating area, built from its table (menu_tables.h): a button per entry
// with its tooltip, and "戻る". A button opens its window modally (the router sheet through the given opener,
// another menu dialog); an entry whose window is not part of the program yet, and the router entry when no
// opener is given, is disabled. F1 is swallowed: menu dialogs have no help.
#pragma once

#include <QDialog>
#include <functional>

#include "settings/app/menu_tables.h"

namespace kvx::settings::shell {

// Opens the router sheet of the current sheetMode modally over the parent.
using SheetOpener = std::function<void(QWidget* parent)>;

class MenuDialog final : public QDialog {
    Q_OBJECT

  public:
    MenuDialog(const MenuTable& table, SheetOpener openRouterSheet, QWidget* parent);

  private:
    void open(const MenuEntry& entry);

    SheetOpener openRouterSheet_;
};

}  // namespace kvx::settings::shell
