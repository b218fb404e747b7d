// ShellSession: what the shell's windows share: the device link and the product title (the caption of every
// message box they show).
#pragma once

#include <QString>

#include "ui/messages.h"

namespace kvx::link {
class Link;
}

namespace kvx::settings::shell {

struct ShellSession {
    link::Link* link = nullptr;
    QString title;

    // A message box captioned with the title (and a details button for details that are not empty).
    ui::MessageAnswer show(QWidget* owner, const QString& text, ui::MessageIcon icon = ui::MessageIcon::None,
                           ui::MessageButtons buttons = ui::MessageButtons::Ok, const QString& details = {}) const {
        return ui::messages().show(owner, title, text, icon, buttons, details);
    }
};

}  // namespace kvx::settings::shell
