#include "settings/app/program_icon.h"

// The icon is embedded in this static library; Q_INIT_RESOURCE keeps the linker from dropping it and must be
// used outside any namespace.
static bool RegisterShellResources() {
    Q_INIT_RESOURCE(kvx_907);
    return true;
}

QIcon kvx::settings::shell::ProgramIcon() {
    static const bool registered = RegisterShellResources();
    return registered ? QIcon(QStringLiteral(":/icons/kvx-907.png")) : QIcon();
}
