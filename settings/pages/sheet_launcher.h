// What the shell calls to open the settings windows of an area, and what it tells them at start-up.
//
// Every window runs its whole cycle inside the call: it reads its area from the device, runs modally over
// parent, and writes what changed when it closes with "更新" (settingsChanged and restartCount of
// run_state.h record it). The exchanges go over the process-wide link; the shell installs its GUI-thread
// wait pump on that link first.
#pragma once

#include <QString>
#include <string>

#include "settings/pages/product_identity.h"

class QWidget;

namespace kvx::settings {

// Opens the router sheet of runState().sheetMode (1 dial-up, 2 broadband, 3 access point) modally over parent
// and runs its whole cycle. Does nothing in any other mode.
void OpenRouterSheet(QWidget* parent);

}  // namespace kvx::settings
