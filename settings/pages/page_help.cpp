/*
 * Finds the help file named after the device and builds a local-file URL whose fragment is the
 * help context number. It then opens that URL: through the replaceable opener when one is set,
 * otherwise through the desktop's web browser, and, when neither opens it, in the program's own
 * HelpViewer. A missing help file, or a page that no route can show, is reported in a message box
 * over the owner.
 */
#include "settings/pages/page_help.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/config_location.h"
#include "settings/pages/help_viewer.h"
#include "settings/pages/product_identity.h"
#include "ui/messages.h"

namespace kvx::settings {

namespace {

// The opener starts out empty, so the desktop browser is used until SetHelpUrlOpener installs a
// replacement.
HelpUrlOpener& opener() {
    static HelpUrlOpener value;
    return value;
}

// The help file of the current directory; when there is none, the installed help set's.
QString HelpFilePath() {
    const QString name = DeviceName() + QStringLiteral(".html");
    const QString here = QDir::current().filePath(name);
    // A file in the current directory takes precedence over the installed one; when neither
    // exists, the current-directory path is returned, so the message names that path.
    if (QFileInfo(here).isFile()) return here;
    const QString installed =
        QDir(QString::fromStdString((platform::InstalledDataDirectory() / "help").string())).filePath(name);
    return QFileInfo(installed).isFile() ? installed : here;
}

// The desktop's web browser, when one is registered for HTML pages: without one, xdg-open would start
// nothing visible.
bool OpenInDesktopBrowser(const QUrl& url) {
    // Both xdg-open and xdg-mime must be found on the search path, or the function reports that no
    // browser is available.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty()) return false;
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty()) return false;
    QProcess mime;
    mime.start(query, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    // The query waits at most 3000 ms, and a timeout, a nonzero exit code or an empty answer each
    // counts as no browser.
    if (!mime.waitForFinished(3000) || mime.exitCode() != 0) return false;
    if (QString::fromLocal8Bit(mime.readAllStandardOutput()).trimmed().isEmpty()) return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace

// Passing an empty function restores the desktop-browser route.
void SetHelpUrlOpener(HelpUrlOpener replacement) { opener() = std::move(replacement); }

QUrl HelpUrl(int context) {
    QUrl url = QUrl::fromLocalFile(HelpFilePath());
    // For example, context 120 gives a URL that ends in "#120".
    url.setFragment(QString::number(context));
    return url;
}

void ShowHelp(QWidget* owner, int context) {
    // A context of 0 or less shows nothing and no message.
    if (context <= 0) return;
    const QString file = HelpFilePath();
    // With an empty device name, the file would be named only ".html", which is reported in the
    // same way as a missing file.
    if (DeviceName().isEmpty() || !QFileInfo(file).isFile()) {
        ui::showMessage(
            owner, ProductTitle(),
            QStringLiteral("ヘルプファイルが見つかりません。\r\n") + QDir::toNativeSeparators(file),
            ui::MessageIcon::Exclamation);
        return;
    }
    const QUrl url = HelpUrl(context);
    // An installed opener that returns false also falls through to the help window.
    const bool opened = opener() ? opener()(url) : OpenInDesktopBrowser(url);
    // Without a browser the program's own help window shows the page.
    if (!opened && !HelpViewer::showPage(owner, url)) {
        ui::showMessage(owner, ProductTitle(),
                        QStringLiteral("ヘルプを表示できません。\r\n") + url.toString(),
                        ui::MessageIcon::Exclamation);
    }
}

}  // namespace kvx::settings
