// kvx-907: the settings utility of the KVX-907.
//
// The program runs its main dialog: start-up, the operating areas and maintenance commands, the commit or
// revert at the close, then it ends. On Windows the entry first initialised the socket library and ended with
// a message when that failed; POSIX sockets need no such step.
#include <QApplication>
#include <QTimer>

#include "link/process_link.h"
#include "settings/app/main_dialog.h"
#include "ui/program_setup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kvx-907"));
    kvx::ui::InstallJapaneseQtTexts(app);

    kvx::settings::shell::MainDialog window(kvx::link::ProcessLink());
    QObject::connect(&window, &kvx::settings::shell::MainDialog::ended, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    QTimer::singleShot(0, &window, &kvx::settings::shell::MainDialog::start);
    return app.exec();
}
