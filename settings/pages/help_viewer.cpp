#include "settings/pages/help_viewer.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

namespace kvx::settings {

namespace {

// What a desktop draws around a window beyond its client area: the title bar above and a border at each side.
constexpr int kTitleBarHeight = 36;
constexpr int kBorderWidth = 8;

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
    if (!viewer) {
        viewer = new HelpViewer(owner);
        viewer->placeOver(owner);
    }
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

void HelpViewer::placeOver(QWidget* owner) {
    QWidget* over = owner ? owner->window() : nullptr;
    QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect room = screen->availableGeometry();
    const QSize inner(std::min(width(), room.width() - 2 * kBorderWidth),
                      std::min(height(), room.height() - kTitleBarHeight - kBorderWidth));
    resize(inner);
    const QSize outer(inner.width() + 2 * kBorderWidth, inner.height() + kTitleBarHeight + kBorderWidth);
    QPoint at = over ? over->frameGeometry().center() - QPoint(outer.width() / 2, outer.height() / 2)
                     : room.center() - QPoint(outer.width() / 2, outer.height() / 2);
    at.setX(std::clamp(at.x(), room.left(), room.right() + 1 - outer.width()));
    at.setY(std::clamp(at.y(), room.top(), room.bottom() + 1 - outer.height()));
    // A window's position is that of its frame.
    move(at);
}

}  // namespace kvx::settings
