#include "ui/program_setup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// On a desktop session the platform plugin's bus connection (libdbus) keeps a buffer until the process ends;
// the leak check of sanitizer builds is told to ignore it. Other builds never call this. (It sits in this
// file because every program links it.)
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace kvx::ui {

void InstallJapaneseQtTexts(QCoreApplication& app) {
    auto* texts = new QTranslator(&app);
    if (texts->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(texts);
}

}  // namespace kvx::ui
