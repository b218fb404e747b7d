// kvx907s: save the settings of a KVX-907 to a file, or write such a file back into the device.
//
// The program runs its one window: start-up, at most one transfer, the close procedure, then it ends. On
// Windows the entry first initialised the socket library and ended with a message when that failed; POSIX
// sockets need no such step, so that failure cannot happen here.
#include <QApplication>
#include <QTimer>

#include "backup/app/backup_dialog.h"
#include "link/process_link.h"
#include "ui/program_setup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kvx907s"));
    kvx::ui::InstallJapaneseQtTexts(app);

    kvx::backup::app::BackupDialog window(kvx::link::ProcessLink());
    QObject::connect(&window, &kvx::backup::app::BackupDialog::ended, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    QTimer::singleShot(0, &window, &kvx::backup::app::BackupDialog::start);
    return app.exec();
}
