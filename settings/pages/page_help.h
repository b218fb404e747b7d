// Help for the settings windows: the help set is "<device name>.html" in the current directory (else the
// installed help set's), and a help context is the fragment of that page ("KVX-907.html#19" for the third
// page of a router sheet).
//
// ShowHelp opens the page with the desktop's web browser when one is registered; otherwise, or when the
// browser cannot be started, in the program's own help window (help_viewer.h). When the file is missing it
// says so in a message box (exclamation icon, caption = product title) instead of opening nothing silently.
// Tests replace the opener to see which address would be opened.
#pragma once

#include <QUrl>
#include <functional>

class QWidget;

namespace kvx::settings {

// Opens a help address; true when it could be handed over. Default: the desktop's web browser, when one is
// registered for HTML.
using HelpUrlOpener = std::function<bool(const QUrl&)>;

// Replaces the opener; an empty function restores the default.
void SetHelpUrlOpener(HelpUrlOpener opener);

// The address of a help context: the help file (as described above) with the context as fragment.
QUrl HelpUrl(int context);

// Shows help for the context over owner; a context of 0 or less gives no help.
void ShowHelp(QWidget* owner, int context);

}  // namespace kvx::settings
