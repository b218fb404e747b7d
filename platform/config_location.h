// Where the programs find their configuration file and help set.
//
// A configuration file (savedat.ini, saveinfo.dat) is read from the current working directory, as on the
// device's original platform. An installed program started from a desktop menu runs in the user's home
// directory, where there is none; then the user's own copy in $XDG_CONFIG_HOME/kvx-907/ (by default
// ~/.config/kvx-907/) is used, and when that does not exist either it is first copied from the installed
// sample (<prefix>/share/kvx-907/). Without an installed sample the working directory's path is used (the
// file is then missing and reads as defaults, as before).
//
// The installed data folder is found from the running program's own location (<prefix>/bin/../share/kvx-907),
// not from the prefix the build was configured with: an install tree made with `cmake --install --prefix
// DIR` works wherever DIR is, and moved elsewhere as a whole, as the package's /usr does. Only a system without
// /proc (a bare chroot), where a program cannot learn its own location, falls back to the configured prefix.
#pragma once

#include <filesystem>
#include <string_view>

namespace kvx::platform {

// The installed data folder of the running program (see above): sample configuration files and the help set.
std::filesystem::path InstalledDataDirectory();

// The installed data folder of the program at `program` (an installed program's path, <prefix>/bin/NAME).
std::filesystem::path DataDirectoryOf(const std::filesystem::path& program);

// The user's configuration folder: $XDG_CONFIG_HOME/kvx-907, or ~/.config/kvx-907 (empty when neither
// variable is set).
std::filesystem::path UserConfigDirectory();

// The configuration file to read and write, as described above; the sample is taken from sampleDirectory.
std::filesystem::path LocateConfigFile(std::string_view fileName,
                                       const std::filesystem::path& sampleDirectory = InstalledDataDirectory());

}  // namespace kvx::platform
