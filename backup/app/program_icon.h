// The program's icon (window, About dialog), embedded in the program.
#pragma once

#include <QIcon>

namespace kvx::backup::app {

QIcon ProgramIcon();

}  // namespace kvx::backup::app
