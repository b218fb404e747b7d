// settings_page_screenshots <folder>: opens each router sheet against a kvx-sim and writes every page as a
// PNG (sheet-mode-page.png), for looking at the pages without a display. Not a test.
//
//   QT_QPA_PLATFORM=offscreen build/tests/settings/pages/settings_page_screenshots /tmp/pages
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

#include "link/expect_code.h"
#include "link/process_link.h"
#include "settings/engine/operating_modes.h"
#include "settings/engine/run_state.h"
#include "settings/pages/router_sheets.h"
#include "tests/support/sim_process.h"
#include "ui/qt_wait_pump.h"

namespace {

// Writes the pages once the sheet is shown (its load runs before that and pumps events).
class PageShooter final : public QObject {
  public:
    // Holds references, so the sheet and the folder must outlive the shooter; the filter on the
    // sheet is what starts the shots.
    PageShooter(kvx::settings::SettingsSheet& sheet, const QDir& folder) : sheet_(sheet), folder_(folder) {
        sheet.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A zero-time timer lets the show finish and the sheet's exec loop run before the pages
        // are grabbed; returning false lets every event through.
        if (watched == &sheet_ && event->type() == QEvent::Show) {
            QTimer::singleShot(0, this, [this] { shoot(); });
        }
        return false;
    }

  private:
    void shoot() {
        for (int i = 0; i < sheet_.pageCount(); ++i) {
            sheet_.showPage(i);
            // Processing events lays out and paints the page just shown before it is grabbed.
            QApplication::processEvents();
            const QString file =
                folder_.filePath(QStringLiteral("%1-page%2.png").arg(sheet_.objectName()).arg(i));
            sheet_.grab().save(file);
            std::printf("%s\n", qPrintable(file));
        }
        // Rejecting closes the sheet, which ends the exec in Shoot.
        sheet_.reject();
    }

    kvx::settings::SettingsSheet& sheet_;
    const QDir& folder_;
};

// A fresh sheet per mode; exec blocks until shoot rejects it, and the shooter, declared after the
// sheet, is destroyed first.
void Shoot(int mode, const QDir& folder) {
    kvx::settings::LinkExchange exchange(kvx::link::ProcessLink());
    std::unique_ptr<kvx::settings::SettingsSheet> sheet = kvx::settings::MakeRouterSheet(mode, exchange);
    PageShooter shooter(*sheet, folder);
    sheet->exec();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Exit codes: 2 for a missing folder argument, 1 when the simulated device does not answer, 0
    // after all three modes.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(folder.path());

    kvx::testing::SimProcess sim;
    kvx::ui::QtWaitPump pump;
    kvx::link::Link& link = kvx::link::ProcessLink();
    link.setRetryCount(1);
    link.setWaitPump(&pump);
    if (link.SerialOpen(sim.serialPath()) != 1 ||
        link.SerialSendWait("ATT1\r", 3000, kvx::link::kExpectPrompt) != 1) {
        std::fprintf(stderr, "no simulated device\n");
        return 1;
    }
    for (const int mode :
         {kvx::settings::kModeDialup, kvx::settings::kModeBroadband, kvx::settings::kModeAccessPoint}) {
        Shoot(mode, folder);
    }
    link.SerialClose();
    // The pump is a local of main, so the link drops its pointer before the pump goes.
    link.setWaitPump(nullptr);
    return 0;
}
