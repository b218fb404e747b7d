// Helpers for the telephone-side windows, which their tests open the way the menus open them (their Open
// functions) with the page framework's fixture (SheetTest, sheet_fixture.h): a test starts the simulator
// (startSim) with the fault options it wants.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "sheet_fixture.h"
#include "tests/ui/shown_text.h"

namespace kvx::settings::testing {

using kvx::testing::ShownText;

// Presses "更新" of a dialog or the OK button of a sheet.
void PressUpdate(QDialog& window);

}  // namespace kvx::settings::testing
