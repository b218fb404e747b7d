// What the settings windows need to know about the program around them: the product title, which is the
// caption of every message box they show, and the device name, which names the help file.
//
// The shell sets both once at start-up from its configuration (NAME1 + NAME2, KIKI); until then the title is
// empty and the device name is empty.
#pragma once

#include <QString>
#include <string>

namespace kvx::settings {

// The product title (UTF-8), used as the caption of every message box of the pages.
void SetProductTitle(const QString& title);
const QString& ProductTitle();

// The device name as the configuration holds it (KIKI, CP932 bytes); the help file is "<name>.html".
void SetDeviceName(const std::string& kiki);
// The device name for display and file names.
const QString& DeviceName();

}  // namespace kvx::settings
