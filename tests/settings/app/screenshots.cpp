// settings_shell_screenshots OUTDIR: runs kvx-907's windows against a kvx-sim and renders each one to a PNG
// file in OUTDIR (port dialog, waiting window, main dialog with and without the debug pane, the nine menu
// dialogs, the router sheet, the maintenance dialogs and the close questions), so that a reviewer can look at
// them. scripts/screenshots.sh builds it and runs it under Xvfb.
//
// It works in a temporary directory with the sample savedat.ini and drives the windows the way the tests do:
// each window is rendered as soon as it is shown, then closed with the button named in the plan below.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>

#include "link/process_link.h"
#include "platform/profile_file.h"
#include "settings/app/main_dialog.h"
#include "tests/support/sim_process.h"
#include "tests/ui/wait_until.h"
#include "ui/program_setup.h"

namespace {

using kvx::settings::shell::MainDialog;

// Renders every window that is shown and answers it: by objectName, a list of buttons to click in order.
class Shooter final : public QObject {
  public:
    explicit Shooter(QString outDir) : outDir_(std::move(outDir)) { qApp->installEventFilter(this); }

    void answer(const QString& window, QStringList buttons) { plan_[window] = std::move(buttons); }
    int boxesShown() const { return boxes_; }
    void shoot(QWidget* widget, const QString& name) {
        const QString file = QDir(outDir_).filePath(name + QStringLiteral(".png"));
        if (widget->grab().save(file)) std::cout << file.toStdString() << "\n";
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow()) return false;
        QString name = widget->objectName();
        if (qobject_cast<QMessageBox*>(widget)) name = QStringLiteral("message-%1").arg(++boxes_);
        QPointer<QWidget> target = widget;
        QTimer::singleShot(0, this, [this, target, name] {
            if (!target) return;
            if (!shot_.contains(name)) shoot(target, name);
            shot_.insert(name);
            if (auto* box = qobject_cast<QMessageBox*>(target.data())) {
                // The first question is answered with Cancel, the others with OK.
                box->button(name == QStringLiteral("message-1") ? QMessageBox::Cancel : QMessageBox::Ok)
                    ->click();
                return;
            }
            const auto planned = plan_.find(target->objectName());
            if (planned == plan_.end()) return;
            for (const QString& button : planned->second) {
                if (auto* found = target->findChild<QAbstractButton*>(button)) found->click();
            }
        });
        return false;
    }

  private:
    QString outDir_;
    std::map<QString, QStringList> plan_;
    QSet<QString> shot_;
    int boxes_ = 0;
};

void setConfig(const char* section, const char* key, const std::string& value) {
    kvx::platform::ProfileFile(std::filesystem::current_path() / "savedat.ini")
        .writeString(section, key, value);
}

void trigger(MainDialog& window, const char* action) {
    window.findChild<QAction*>(QString::fromLatin1(action))->trigger();
}

void click(MainDialog& window, const char* button) {
    window.findChild<QAbstractButton*>(QString::fromLatin1(button))->click();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kvx::ui::InstallJapaneseQtTexts(app);
    if (argc != 2) {
        std::cerr << "usage: settings_shell_screenshots OUTDIR\n";
        return 2;
    }
    const QString outDir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(outDir);
    std::string work = (std::filesystem::temp_directory_path() / "kvx-907-screens-XXXXXX").string();
    if (::mkdtemp(work.data()) == nullptr) return 1;
    std::filesystem::current_path(work);
    ::setenv("XDG_RUNTIME_DIR", work.c_str(), 1);
    std::filesystem::copy_file(KVX_SAMPLE_CONFIG, "savedat.ini");

    int status = 0;
    {
        kvx::testing::SimProcess sim;
        setConfig("PORTSEL", "PORT", "1");
        setConfig("IPADDR", "FIELD", sim.lanAddress());
        setConfig("COMPORTS", "COM1", sim.serialPath());

        Shooter shooter(outDir);
        shooter.answer(QStringLiteral("portDialog"), {QStringLiteral("connectButton")});
        for (const char* menu :
             {"menu186", "menu187", "menu169", "menu168", "menu170", "menu246", "menu247", "menu248"})
            shooter.answer(QString::fromLatin1(menu), {QStringLiteral("backButton")});
        shooter.answer(
            QStringLiteral("menu185"),
            {QStringLiteral("dialupButton"), QStringLiteral("routingButton"), QStringLiteral("filterButton"),
             QStringLiteral("routerButton"), QStringLiteral("backButton")});
        shooter.answer(QStringLiteral("CDpRtSheet"), {QStringLiteral("cancelButton")});
        for (const char* dialog : {"passwordDialog", "clockDialog", "initialiseDialog"})
            shooter.answer(QString::fromLatin1(dialog), {QStringLiteral("backButton")});
        for (const char* dialog : {"versionDialog", "aboutDialog"})
            shooter.answer(QString::fromLatin1(dialog), {QStringLiteral("okButton")});

        MainDialog window(kvx::link::ProcessLink());
        window.start();
        if (!window.connected()) {
            std::cerr << "kvx-907 did not start against the simulated device\n";
            return 1;
        }
        for (const char* area : {"dialupAreaButton", "broadbandAreaButton", "accessPointAreaButton",
                                 "taAreaButton", "analogAreaButton", "incomingAreaButton"})
            click(window, area);
        for (const char* action :
             {"versionAction", "passwordAction", "clockAction", "initialiseAction", "utilityInfoAction"})
            trigger(window, action);
        // A change relabels the buttons; the commit question is cancelled, then the close box asks to revert.
        window.findChild<QComboBox*>(QStringLiteral("modeCombo"))->setCurrentIndex(1);
        shooter.shoot(&window, QStringLiteral("main-changed"));
        click(window, "exitButton");
        kvx::testing::WaitUntil([&] { return shooter.boxesShown() == 1 && window.isEnabled(); });
        window.close();
        if (!kvx::testing::WaitUntil([&] { return window.hasEnded(); })) status = 1;

        // The debug pane, shown with DEBUG 99.
        setConfig("MODE", "DEBUG", "99");
        MainDialog debugWindow(kvx::link::ProcessLink());
        debugWindow.start();
        shooter.shoot(&debugWindow, QStringLiteral("main-debug"));
        debugWindow.close();
        kvx::testing::WaitUntil([&] { return debugWindow.hasEnded(); });
    }
    std::filesystem::current_path("/");
    std::filesystem::remove_all(work);
    return status;
}
