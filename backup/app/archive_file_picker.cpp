/*
 * Shows a modal Qt file dialog for an archive: a save dialog proposing "kvxdata" or an open dialog
 * for an existing file. It returns the chosen path or nullopt.
 */
#include "backup/app/archive_file_picker.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace kvx::backup::app {

std::optional<std::filesystem::path> ChooseArchiveFile(QWidget* parent, Direction direction) {
    const bool save = direction == Direction::Save;
    QFileDialog dialog(parent, save ? QStringLiteral("名前を付けて保存") : QStringLiteral("開く"),
                       QDir::currentPath(), QStringLiteral("sav Files (*.sav)"));
    dialog.setObjectName(QStringLiteral("archiveFileDialog"));
    dialog.setDefaultSuffix(QStringLiteral("sav"));
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(QStringLiteral("kvxdata"));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // Cancelling, or accepting with nothing selected, gives nullopt; only the first selected file
    // is used.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // QFile::encodeName turns the Qt path into the local file-system byte encoding, so non-ASCII
    // names survive into std::filesystem::path.
    return std::filesystem::path(QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString());
}

}  // namespace kvx::backup::app
