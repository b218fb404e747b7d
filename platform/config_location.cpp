#include "platform/config_location.h"

#include <cstdlib>
#include <string>

namespace kvx::platform {

namespace {

constexpr const char* kFolder = "kvx-907";

bool IsFile(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

}  // namespace

std::filesystem::path InstalledDataDirectory() { return KVX_INSTALLED_DATA_DIR; }

std::filesystem::path UserConfigDirectory() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // XDG says a relative value of the variable is to be ignored.
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / kFolder;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".config" / kFolder;
    return {};
}

std::filesystem::path LocateConfigFile(std::string_view fileName, const std::filesystem::path& sampleDirectory) {
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error) / fileName;
    if (IsFile(here)) return here;

    const std::filesystem::path userDirectory = UserConfigDirectory();
    if (userDirectory.empty()) return here;
    const std::filesystem::path user = userDirectory / fileName;
    if (IsFile(user)) return user;

    const std::filesystem::path sample = sampleDirectory / fileName;
    if (!IsFile(sample)) return here;
    std::filesystem::create_directories(userDirectory, error);
    // Owner-only: the port choice written back later is the user's own.
    std::filesystem::permissions(userDirectory, std::filesystem::perms::owner_all, error);
    if (!std::filesystem::copy_file(sample, user, error)) return here;
    return user;
}

}  // namespace kvx::platform
