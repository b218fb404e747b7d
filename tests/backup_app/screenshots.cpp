// backup_app_screenshots OUTDIR: runs kvx907s against a kvx-sim and renders its windows to PNG files in
// OUTDIR: the port dialog (showing the COM names with their devices), the main window ready, and the main
// window after a save. scripts/screenshots.sh builds it and runs it under Xvfb.
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <filesystem>
#include <iostream>

#include "backup/app/backup_dialog.h"
#include "link/process_link.h"
#include "platform/profile_file.h"
#include "tests/support/sim_process.h"
#include "tests/ui/program_directory.h"
#include "tests/ui/wait_until.h"
#include "tests/ui/when_shown.h"
#include "ui/program_setup.h"

namespace {

void Shoot(QWidget* widget, const QString& outDir, const QString& name) {
    const QString file = QDir(outDir).filePath(name + QStringLiteral(".png"));
    if (widget->grab().save(file)) std::cout << file.toStdString() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kvx::ui::InstallJapaneseQtTexts(app);
    if (argc != 2) {
        std::cerr << "usage: backup_app_screenshots OUTDIR\n";
        return 2;
    }
    const QString outDir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(outDir);
    // The program's own working directory (its configuration, its single-instance lock), removed at the end.
    const kvx::testing::ProgramDirectory work;
    std::filesystem::copy_file(KVX_SAMPLE_CONFIG, "saveinfo.dat");

    int status = 0;
    {
        kvx::testing::SimProcess sim;
        kvx::platform::ProfileFile config(std::filesystem::current_path() / "saveinfo.dat");
        config.writeString("MODE", "SEL", "2");
        config.writeString("PORTSEL", "PORT", "0");
        config.writeString("PORTSEL", "COM", "1");
        config.writeString("COMPORTS", "COM1", sim.serialPath());
        config.writeString("IPADDR", "FIELD", sim.lanAddress());

        kvx::testing::WhenShown port(QStringLiteral("portDialog"), [&outDir](QWidget* dialog) {
            Shoot(dialog, outDir, QStringLiteral("kvx907s-port"));
            dialog->findChild<QPushButton*>(QStringLiteral("connectButton"))->click();
        });
        kvx::backup::app::BackupDialog window(kvx::link::ProcessLink());
        const std::filesystem::path archive = work.path() / "kvxdata.sav";
        window.setArchivePicker([archive](QWidget*, kvx::backup::Direction) { return archive; });
        window.start();
        if (!window.connected()) {
            std::cerr << "kvx907s did not start against the simulated device\n";
            return 1;
        }
        Shoot(&window, outDir, QStringLiteral("kvx907s-main"));
        window.findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
        auto* closeButton = window.findChild<QPushButton*>(QStringLiteral("closeButton"));
        if (!kvx::testing::WaitUntil([&] { return std::filesystem::exists(archive) && closeButton->isEnabled(); }))
            status = 1;
        Shoot(&window, outDir, QStringLiteral("kvx907s-saved"));
        window.close();
        if (!kvx::testing::WaitUntil([&] { return window.hasEnded(); })) status = 1;
    }
    return status;
}
