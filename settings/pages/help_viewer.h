// The program's own help window: Qt's text browser over the shipped help set, for a desktop where no web
// browser can take the help page. One window serves every request; a new request shows its context there.
#pragma once

#include <QDialog>
#include <QUrl>

class QTextBrowser;

namespace kvx::settings {

class HelpViewer final : public QDialog {
    Q_OBJECT

  public:
    // Shows the page (a local file, the help context as fragment) in the help window, opening it over owner
    // when it is not open yet; false when the page cannot be read.
    static bool showPage(QWidget* owner, const QUrl& page);

  private:
    explicit HelpViewer(QWidget* owner);
    // Centred over the owner's window, then moved (and shortened where the screen is low) so that the whole
    // frame, title bar included, stands on the owner's screen.
    void placeOver(QWidget* owner);

    QTextBrowser* browser_;
};

}  // namespace kvx::settings
