/*
 * Loads Qt's own Japanese translation from Qt's installation and installs it when it is found.
 */
#include "settings/shell/qt_texts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kvx::settings::shell {

void InstallJapaneseQtTexts(QApplication& app) {
    // Parented to the application, which owns and deletes it even when loading fails.
    auto* texts = new QTranslator(&app);
    if (texts->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(texts);
}

}  // namespace kvx::settings::shell
