// Where the programs find their configuration file and help set.
//
// A configuration file (savedat.ini, saveinfo.dat) is read from the current working directory, as on the
// device's original platform. An installed program started from a desktop menu runs in the user's home
// directory, where there is none; then the user's own copy in $XDG_CONFIG_HOME/kvx-907/ (by default
// ~/.config/kvx-907/) is used, and when that does not exist either it is first copied from the installed
// sample (<prefix>/share/kvx-907/). Without an installed sample the working directory's path is used (the
// file is then missing and reads as defaults, as before).
#pragma once

#include <filesystem>
#include <string_view>

namespace kvx::platform {

// The installed data folder (<prefix>/share/kvx-907): sample configuration files and the help set.
std::filesystem::path InstalledDataDirectory();

// The user's configuration folder: $XDG_CONFIG_HOME/kvx-907, or ~/.config/kvx-907 (empty when neither
// variable is set).
std::filesystem::path UserConfigDirectory();

// The configuration file to read and write, as described above; the sample is taken from sampleDirectory.
std::filesystem::path LocateConfigFile(std::string_view fileName,
                                       const std::filesystem::path& sampleDirectory = InstalledDataDirectory());

}  // namespace kvx::platform
