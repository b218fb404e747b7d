// Choosing the archive file for a save or a restore.
//
// Save: a save dialog on the current directory, file name "kvxdata", filter "sav Files (*.sav)", the suffix
// "sav" added when none is typed, and a confirmation before an existing file is replaced. Restore: an open
// dialog with the same filter for an existing file. Both answer nullopt when the user cancels.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "backup/transfer.h"

class QWidget;

namespace kvx::backup::app {

using ArchivePicker =
    std::function<std::optional<std::filesystem::path>(QWidget* parent, Direction direction)>;

// The file dialogs above.
std::optional<std::filesystem::path> ChooseArchiveFile(QWidget* parent, Direction direction);

}  // namespace kvx::backup::app
