// What a window shows in one of its controls, found by object name.
#pragma once

#include <QString>

class QWidget;

namespace kvx::testing {

// The text of a label, the shown text of an edit or the current text of a combo box named `name` inside
// `window`. A missing control fails the test and gives "<missing NAME>".
QString ShownText(const QWidget& window, const char* name);

}  // namespace kvx::testing
