// MenuDialog: one menu dialog of an operating area, built from its table (menu_tables.h): a button per entry
// with its tooltip, and "戻る". A button opens its window modally through the opener of the window's name
// (window_openers.h), or another menu dialog; a button whose window has no opener is disabled. F1 is
// swallowed: menu dialogs have no help.
#pragma once

#include <QDialog>

#include "settings/app/menu_tables.h"
#include "settings/pages/window_openers.h"

namespace kvx::settings::shell {

class MenuDialog final : public QDialog {
    Q_OBJECT

  public:
    // `openers` must outlive the dialog.
    MenuDialog(const MenuTable& table, const WindowOpeners& openers, QWidget* parent);

  private:
    void open(const MenuEntry& entry);
    const WindowOpener* openerOf(const MenuEntry& entry) const;

    const WindowOpeners& openers_;
};

}  // namespace kvx::settings::shell
