#include "settings/pages/window_openers.h"

#include "settings/pages/sheet_launcher.h"

namespace kvx::settings {

const WindowOpeners& SettingsWindows() {
    static const WindowOpeners openers = {
        {"router", &OpenRouterSheet},
    };
    return openers;
}

}  // namespace kvx::settings
