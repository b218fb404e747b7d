// ProgramDirectory: a fresh directory that, while the object lives, is the process's working directory (the
// programs read their configuration file from there) and its XDG_RUNTIME_DIR (so the single-instance lock
// belongs to this test alone). Both are restored, and the directory removed, when it ends.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tests/platform/temp_dir.h"

namespace kvx::testing {

class ProgramDirectory {
  public:
    ProgramDirectory();
    ~ProgramDirectory();
    ProgramDirectory(const ProgramDirectory&) = delete;
    ProgramDirectory& operator=(const ProgramDirectory&) = delete;

    const std::filesystem::path& path() const { return dir_.path(); }

  private:
    platform::testing::TempDir dir_;
    std::filesystem::path previousDirectory_;
    std::optional<std::string> previousRuntimeDir_;
};

}  // namespace kvx::testing
