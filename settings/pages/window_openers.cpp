#include "settings/pages/window_openers.h"

#include "settings/pages/mail_rip_windows.h"
#include "settings/pages/sheet_launcher.h"
#include "settings/pages/table_dialog_window.h"
#include "settings/pages/wan_windows.h"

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
        {"broadband", &OpenBroadbandSheet},
        {"dialup1", [](QWidget* parent) { OpenDialupSheet(1, parent); }},
        {"dialup2", [](QWidget* parent) { OpenDialupSheet(2, parent); }},
        {"dialup3", [](QWidget* parent) { OpenDialupSheet(3, parent); }},
        {"lan-connection", &OpenLanConnectionDialog},
        {"leased-line", &OpenLeasedLineDialog},
    };
    return openers;
}

}  // namespace kvx::settings
