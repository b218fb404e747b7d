// The program's icon (main dialog, utility information), embedded in the program.
#pragma once

#include <QIcon>

namespace kvx::settings::shell {

QIcon ProgramIcon();

}  // namespace kvx::settings::shell
