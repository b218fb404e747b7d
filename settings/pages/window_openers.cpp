#include "settings/pages/window_openers.h"

#include "settings/pages/mail_rip_windows.h"
#include "settings/pages/sheet_launcher.h"
#include "settings/pages/table_dialog_window.h"

namespace kvx::settings {

const WindowOpeners& SettingsWindows() {
    static const WindowOpeners openers = {
        {"router", &OpenRouterSheet},
        {"rip", &OpenRipDialog},
        {"routing", [](QWidget* parent) { OpenTableDialog("routing", parent); }},
        {"ip-filter", [](QWidget* parent) { OpenTableDialog("ipfilter", parent); }},
        {"mac-filter", [](QWidget* parent) { OpenTableDialog("macfilter", parent); }},
        {"nat", [](QWidget* parent) { OpenTableDialog("nat", parent); }},
        {"host", [](QWidget* parent) { OpenTableDialog("host", parent); }},
        {"mail", &OpenMailSheet},
    };
    return openers;
}

}  // namespace kvx::settings
