// PortSettings: the remembered connection choice in a program's configuration file, read when a port dialog
// opens and written when the user confirms it.
//
//   [PORTSEL] PORT   0 serial, 1 LAN (default 0)
//   [PORTSEL] COM    COM port number 1-9, or 10 for the automatic scan (default 1)
//   [IPADDR]  FIELD  the device's address (default empty; at most 21 characters are read back, enough for
//                    "address:port")
//
// Values are written as "%d" or as the text itself; each write says whether it reached the file. A failed
// write is not an error of the dialog: the choice still holds for this run, and the program says once that
// it is not remembered (UnsavedChoiceLine).
#pragma once

#include <string>

#include "platform/language.h"
#include "platform/profile_file.h"

namespace kvx::ui {

// The choice a port dialog hands out.
struct PortSelection {
    bool lan = false;
    int comNumber = 1;    // 1-9, or link::kAutoScanComNumber ("自動")
    std::string address;  // as stored in the configuration file (CP932 bytes; an address is plain ASCII)
};

namespace port_settings {

bool readLan(const platform::ProfileFile& file);
int readComNumber(const platform::ProfileFile& file);
std::string readAddress(const platform::ProfileFile& file);

bool writeLan(platform::ProfileFile& file, bool lan);
bool writeComNumber(platform::ProfileFile& file, int comNumber);
bool writeAddress(platform::ProfileFile& file, const std::string& address);

// The line a program shows when the choice could not be written to `file`: where it would have gone, why
// not (a file that is not text is never written to), that it holds for this run only, and the user's
// configuration folder (config_location.h) that would keep it. In Japanese for the windows.
std::string UnsavedChoiceLine(const std::filesystem::path& file,
                              platform::Language language = platform::Language::Japanese);

}  // namespace port_settings

}  // namespace kvx::ui
