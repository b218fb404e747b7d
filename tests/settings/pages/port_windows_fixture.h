// The telephone-side windows against a kvx-sim over the process-wide serial link, opened the way the menus
// open them (their Open functions), with the page framework's fixture (sheet_fixture.h): a test starts the
// simulator (startSim) with the fault options it wants.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "sheet_fixture.h"

namespace kvx::settings::testing {

class PortWindowTest : public SheetTest {};

// Presses "更新" of a dialog or the OK button of a sheet.
void PressUpdate(QDialog& window);
// The text of a label, the shown text of an edit or the current text of a combo box.
QString ShownText(QDialog& window, const char* name);

}  // namespace kvx::settings::testing
