#include "settings/pages/help_viewer.h"

#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace kvx::settings {

namespace {

QPointer<HelpViewer>& openViewer() {
    static QPointer<HelpViewer> viewer;
    return viewer;
}

}  // namespace

HelpViewer::HelpViewer(QWidget* owner) : QDialog(owner, Qt::Window) {
    setObjectName(QStringLiteral("helpViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ヘルプ"));
    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    browser_->setAccessibleName(QStringLiteral("ヘルプ"));
    // Links to other pages of the help set stay in this window; anything else goes to the desktop.
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(640, 520);
}

bool HelpViewer::showPage(QWidget* owner, const QUrl& page) {
    QPointer<HelpViewer>& viewer = openViewer();
    // A window over a modal sheet takes input only as that sheet's child: a window left from another owner
    // is replaced.
    if (viewer && viewer->parentWidget() != owner) viewer->close();
    if (!viewer) viewer = new HelpViewer(owner);
    viewer->browser_->setSource(page);
    if (viewer->browser_->document()->isEmpty()) {
        viewer->close();
        return false;
    }
    viewer->setWindowTitle(viewer->browser_->documentTitle().isEmpty() ? QStringLiteral("ヘルプ")
                                                                       : viewer->browser_->documentTitle());
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return true;
}

}  // namespace kvx::settings
