// settings_shell_screenshots OUTDIR: runs kvx-907's windows against a kvx-sim and renders each one to a PNG
// file in OUTDIR, so that a reviewer can look at them: the port dialog, the waiting window, the main dialog
// (also with a pending change, with the debug pane, and with a start-up notice over it), every menu dialog and every window its buttons open
// (each page of a sheet as a picture of its own), the maintenance dialogs and the close questions.
// scripts/screenshots.sh builds it and runs it under Xvfb.
//
// It works in a temporary directory with the sample savedat.ini and drives the windows the way the tests do:
// each window is rendered as soon as it is shown, then answered: a menu dialog presses each of its buttons in
// turn (menu_tables.h) and then "戻る", a sheet shows each page and is left with "戻る", other windows are
// closed with the button named in the plan below or else their "戻る".
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QPixmap>
#include <QPushButton>
#include <QPainter>
#include <QTabWidget>
#include <QTimer>
#include <filesystem>
#include <iostream>
#include <map>

#include "link/process_link.h"
#include "platform/profile_file.h"
#include "settings/app/main_dialog.h"
#include "settings/app/menu_tables.h"
#include "tests/support/sim_process.h"
#include "tests/ui/program_directory.h"
#include "tests/ui/wait_until.h"
#include "ui/program_setup.h"

namespace {

using kvx::settings::shell::MainDialog;

// Renders every window that is shown, the first time a window of that name is shown, and answers it.
class Shooter final : public QObject {
  public:
    explicit Shooter(QString outDir) : outDir_(std::move(outDir)) { qApp->installEventFilter(this); }

    // The buttons to click in order in the window named `window`, in place of the default answer.
    void answer(const QString& window, QStringList buttons) { plan_[window] = std::move(buttons); }
    // The next message box is answered with its Cancel button (others with OK).
    void cancelNextBox() { cancelNextBox_ = true; }
    // The next message box is also shot together with the window under it, as the screen shows them.
    void shootScreenAtNextBox(const QString& name) { screenShotName_ = name; }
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
        if (qobject_cast<QMessageBox*>(widget)) {
            name = QStringLiteral("message-%1").arg(++boxes_);
            if (!screenShotName_.isEmpty()) {
                QPointer<QWidget> box = widget;
                QTimer::singleShot(0, this, [this, box, file = screenShotName_] {
                    if (box) shootScreen(box, file);
                });
                screenShotName_.clear();
            }
        }
        QPointer<QWidget> target = widget;
        QTimer::singleShot(0, this, [this, target, name] {
            if (!target) return;
            // One window class shown with another caption (the DATA, USB and LAN port dialogs) is shot again.
            QStringList& captions = captions_[name];
            if (!captions.contains(target->windowTitle())) {
                captions << target->windowTitle();
                shootPages(target, captions.size() == 1 ? name : QStringLiteral("%1_%2").arg(name).arg(captions.size()));
            }
            if (target) respond(target);
        });
        return false;
    }

  private:
    // The box drawn over the window it stands on, where the screen shows them.
    void shootScreen(QWidget* box, const QString& name) {
        QWidget* under = box->parentWidget() ? box->parentWidget()->window() : nullptr;
        QRect area = box->geometry();
        if (under) area = area.united(under->geometry());
        QPixmap picture(area.size());
        picture.fill(Qt::black);
        QPainter painter(&picture);
        if (under) painter.drawPixmap(under->geometry().topLeft() - area.topLeft(), under->grab());
        painter.drawPixmap(box->geometry().topLeft() - area.topLeft(), box->grab());
        painter.end();
        const QString file = QDir(outDir_).filePath(name + QStringLiteral(".png"));
        if (picture.save(file)) std::cout << file.toStdString() << "\n";
    }

    // A sheet: each page (the first under the window's name, the others numbered from 2); else the window.
    void shootPages(QWidget* window, const QString& name) {
        auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("pageTabs"));
        if (tabs == nullptr) {
            shoot(window, name);
            return;
        }
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            QCoreApplication::processEvents();
            shoot(window, page == 0 ? name : QStringLiteral("%1-%2").arg(name).arg(page + 1));
        }
        tabs->setCurrentIndex(shown);
    }

    void respond(QWidget* window) {
        if (auto* box = qobject_cast<QMessageBox*>(window)) {
            QAbstractButton* button = cancelNextBox_ ? box->button(QMessageBox::Cancel) : nullptr;
            cancelNextBox_ = false;
            if (button == nullptr) button = box->button(QMessageBox::Ok);
            if (button == nullptr) button = box->escapeButton();
            if (button != nullptr) button->click();
            return;
        }
        QStringList buttons;
        const auto planned = plan_.find(window->objectName());
        if (planned != plan_.end()) {
            buttons = planned->second;
        } else {
            // A menu dialog presses each of its buttons; any other window is left with its "戻る".
            if (const auto* menu = MenuOf(window)) {
                for (const auto& entry : menu->entries) buttons << QString::fromLatin1(entry.name);
            }
            buttons << QStringLiteral("cancelButton") << QStringLiteral("backButton");
        }
        QPointer<QWidget> alive = window;
        for (const QString& button : buttons) {
            if (!alive || !alive->isVisible()) return;
            auto* found = alive->findChild<QAbstractButton*>(button);
            if (found != nullptr && found->isEnabled()) found->click();
        }
    }

    static const kvx::settings::shell::MenuTable* MenuOf(QWidget* window) {
        const QString name = window->objectName();
        if (!name.startsWith(QStringLiteral("menu"))) return nullptr;
        return kvx::settings::shell::FindMenu(name.mid(4).toInt());
    }

    QString outDir_;
    std::map<QString, QStringList> plan_;
    std::map<QString, QStringList> captions_;
    int boxes_ = 0;
    bool cancelNextBox_ = false;
    QString screenShotName_;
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
    // The program's own working directory (its configuration, its single-instance lock), removed at the end.
    const kvx::testing::ProgramDirectory work;
    std::filesystem::copy_file(KVX_SAMPLE_CONFIG, "savedat.ini");

    int status = 0;
    {
        kvx::testing::SimProcess sim;
        setConfig("PORTSEL", "PORT", "1");
        setConfig("IPADDR", "FIELD", sim.lanAddress());
        setConfig("COMPORTS", "COM1", sim.serialPath());

        Shooter shooter(outDir);
        shooter.answer(QStringLiteral("portDialog"), {QStringLiteral("connectButton")});
        // The main dialog is driven from below; the waiting window closes by itself.
        for (const char* window : {"mainDialog", "waitDialog"}) shooter.answer(QString::fromLatin1(window), {});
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
        const int boxesBefore = shooter.boxesShown();
        shooter.cancelNextBox();
        click(window, "exitButton");
        kvx::testing::WaitUntil([&] { return shooter.boxesShown() == boxesBefore + 1 && window.isEnabled(); });
        window.close();
        if (!kvx::testing::WaitUntil([&] { return window.hasEnded(); })) status = 1;

        // The debug pane, shown with DEBUG 99.
        setConfig("MODE", "DEBUG", "99");
        MainDialog debugWindow(kvx::link::ProcessLink());
        debugWindow.start();
        shooter.shoot(&debugWindow, QStringLiteral("main-debug"));
        debugWindow.close();
        kvx::testing::WaitUntil([&] { return debugWindow.hasEnded(); });

        // A notice when the window appears: a write-protected savedat.ini cannot keep the port choice.
        setConfig("MODE", "DEBUG", "0");
        std::filesystem::permissions("savedat.ini", std::filesystem::perms::owner_read);
        shooter.shootScreenAtNextBox(QStringLiteral("main-notice"));
        MainDialog noticeWindow(kvx::link::ProcessLink());
        noticeWindow.start();
        noticeWindow.close();
        kvx::testing::WaitUntil([&] { return noticeWindow.hasEnded(); });
        std::filesystem::permissions("savedat.ini", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    return status;
}
