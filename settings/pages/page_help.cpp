#include "settings/pages/page_help.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include "settings/pages/product_identity.h"
#include "ui/messages.h"

namespace kvx::settings {

namespace {

HelpUrlOpener& opener() {
    static HelpUrlOpener value;
    return value;
}

QString HelpFilePath() { return QDir::current().filePath(DeviceName() + QStringLiteral(".html")); }

}  // namespace

void SetHelpUrlOpener(HelpUrlOpener replacement) { opener() = std::move(replacement); }

QUrl HelpUrl(int context) {
    QUrl url = QUrl::fromLocalFile(HelpFilePath());
    url.setFragment(QString::number(context));
    return url;
}

void ShowHelp(QWidget* owner, int context) {
    if (context <= 0) return;
    const QString file = HelpFilePath();
    if (DeviceName().isEmpty() || !QFileInfo(file).isFile()) {
        ui::showMessage(
            owner, ProductTitle(),
            QStringLiteral("ヘルプファイルが見つかりません。\r\n") + QDir::toNativeSeparators(file),
            ui::MessageIcon::Exclamation);
        return;
    }
    const QUrl url = HelpUrl(context);
    const bool opened = opener() ? opener()(url) : QDesktopServices::openUrl(url);
    if (!opened) {
        ui::showMessage(owner, ProductTitle(),
                        QStringLiteral("ヘルプを表示できません。\r\n") + url.toString(),
                        ui::MessageIcon::Exclamation);
    }
}

}  // namespace kvx::settings
