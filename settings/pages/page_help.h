// Help for the settings windows: the help set is "<device name>.html" in the current directory, and a help
// context is the fragment of that page ("KVX-907.html#19" for the third page of a router sheet).
//
// ShowHelp opens the page with the desktop's browser. When the file is missing it says so in a message box
// (exclamation icon, caption = product title) instead of opening nothing silently. Tests replace the opener
// to see which address would be opened.
#pragma once

#include <QUrl>
#include <functional>

class QWidget;

namespace kvx::settings {

// Opens a help address; true when it could be handed over. Default: QDesktopServices::openUrl.
using HelpUrlOpener = std::function<bool(const QUrl&)>;

// Replaces the opener; an empty function restores the default.
void SetHelpUrlOpener(HelpUrlOpener opener);

// The address of a help context: the help file of the current directory with the context as fragment.
QUrl HelpUrl(int context);

// Shows help for the context over owner; a context of 0 or less gives no help.
void ShowHelp(QWidget* owner, int context);

}  // namespace kvx::settings
