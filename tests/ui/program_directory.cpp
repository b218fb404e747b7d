/*
 * Makes the temporary directory the working directory and XDG_RUNTIME_DIR while the object lives,
 * saving both earlier values first and restoring them in the destructor.
 */
#include "tests/ui/program_directory.h"

#include <cstdlib>

namespace kvx::testing {

// The old working directory is saved in the initializer, before the change.
ProgramDirectory::ProgramDirectory() : previousDirectory_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.path());
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) previousRuntimeDir_ = runtime;
    ::setenv("XDG_RUNTIME_DIR", dir_.path().c_str(), 1);
}

ProgramDirectory::~ProgramDirectory() {
    std::filesystem::current_path(previousDirectory_);
    // A variable that was unset before is unset again.
    if (previousRuntimeDir_)
        ::setenv("XDG_RUNTIME_DIR", previousRuntimeDir_->c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace kvx::testing
