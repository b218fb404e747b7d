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

std::filesystem::path DataDirectoryOf(const std::filesystem::path& program) {
    return (program.parent_path() / KVX_DATA_DIR_FROM_BIN).lexically_normal();
}

std::filesystem::path InstalledDataDirectory() {
    // The kernel's link to the running executable, with every symbolic link on the way resolved (a program
    // started through a link in another folder still finds the data beside its real location).
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // Without /proc (a chroot that has none mounted) the folder the build was configured for.
    if (error) return KVX_DATA_DIR_AT_PREFIX;
    return DataDirectoryOf(program);
}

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
