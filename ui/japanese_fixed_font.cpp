/*
 * Picks a monospaced Japanese family and applies it to the system fixed font, keeping that font's
 * size.
 */
#include "ui/japanese_fixed_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace kvx::ui {

namespace {

QString JapaneseFixedFamily() {
    for (const QString& known : {QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("IPAGothic")}) {
        if (QFontDatabase::hasFamily(known)) return known;
    }
    for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese)) {
        // The fallback scan takes the first fixed-pitch family in Qt's Japanese list. An empty
        // result leaves the system fixed font unchanged.
        if (QFontDatabase::isFixedPitch(family)) return family;
    }
    return {};
}

}  // namespace

QFont JapaneseFixedFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QString family = JapaneseFixedFamily();
    if (!family.isEmpty()) {
        font.setFamilies({family});
        font.setStyleHint(QFont::Monospace);
    }
    return font;
}

}  // namespace kvx::ui
