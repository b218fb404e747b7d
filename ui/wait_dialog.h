// WaitDialog: the small caption-less window "しばらくお待ちください！" shown while device exchanges run at
// start-up and close. It is modeless, centred on the screen, owns the message boxes shown during those
// exchanges, and deletes itself when it is closed.
#pragma once

#include <QDialog>
#include <QPointer>

namespace kvx::ui {

class WaitDialog final : public QDialog {
    Q_OBJECT

  public:
    explicit WaitDialog(QWidget* parent = nullptr);

    // Creates the window, shows it centred on the screen and lets it paint once before the caller blocks.
    static QPointer<WaitDialog> open(QWidget* parent);
    // Closes (and so deletes) the window, if it still exists.
    static void dismiss(QPointer<WaitDialog>& dialog);
};

}  // namespace kvx::ui
