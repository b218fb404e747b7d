#include "backup/app/program_icon.h"

// The embedded resources sit in a static library; registering them here keeps the linker from dropping them.
// (Q_INIT_RESOURCE must be used outside any namespace.)
static void RegisterProgramResources() { Q_INIT_RESOURCE(kvx907s); }

namespace kvx::backup::app {

QIcon ProgramIcon() {
    static const bool registered = (RegisterProgramResources(), true);
    (void)registered;
    return QIcon(QStringLiteral(":/icons/kvx907s.png"));
}

}  // namespace kvx::backup::app
