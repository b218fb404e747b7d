/*
 * Drives a backup dialog against a simulator process in a fresh program directory. SetUp copies
 * the sample configuration and turns on debug mode; startSim must come next, starting the
 * simulator and pointing saveinfo.dat at it before startWindow creates the dialog. startWindow
 * answers the port dialog with the given button and counts how often it appeared, and it makes
 * every archive picker return the fixture's archive. startReady chains the two; closeWindow clicks
 * close and waits for hasEnded. TearDown destroys the window first.
 */
#include "tests/backup_app/backup_window_fixture.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "backup/backup_config.h"
#include "platform/cp932.h"
#include "platform/profile_file.h"
#include "tests/ui/wait_until.h"
#include "tests/ui/when_shown.h"

namespace kvx::testing {

void BackupWindowTest::SetUp() {
    std::filesystem::copy_file(KVX_SAMPLE_CONFIG, dir.path() / "saveinfo.dat");
    // Debug level 99 shows the debug pane that paneLines() reads.
    setConfig("MODE", "DEBUG", "99");
}

// The window goes while the simulator, link and directory still exist.
void BackupWindowTest::TearDown() { window.reset(); }

void BackupWindowTest::startSim(Port port, std::vector<std::string> extraArgs) {
    sim.emplace(std::move(extraArgs));
    PointConfigAtSim(dir.path() / "saveinfo.dat", port, *sim);
}

void BackupWindowTest::setConfig(const char* section, const char* key, const std::string& value) {
    platform::ProfileFile(dir.path() / "saveinfo.dat").writeString(section, key, value);
}

void BackupWindowTest::startWindow(const char* portDialogButton) {
    window = std::make_unique<backup::app::BackupDialog>(link);
    // Parent and direction are ignored, so save and restore both get the same optional path.
    window->setArchivePicker([this](QWidget*, backup::Direction) { return archive; });
    const auto click = ClickButton(QString::fromLatin1(portDialogButton));
    // Counts each appearance of the widget named "portDialog" and answers it with the click.
    WhenShown answer(QStringLiteral("portDialog"), click);
    window->start();
    portDialogsShown = answer.count();
}

bool BackupWindowTest::startReady(Port port, std::vector<std::string> extraArgs) {
    startSim(port, std::move(extraArgs));
    startWindow();
    return window->connected();
}

bool BackupWindowTest::waitForEnd() {
    return WaitUntil([this] { return window->hasEnded(); });
}

void BackupWindowTest::closeWindow() {
    control<QPushButton>("closeButton")->click();
    ASSERT_TRUE(waitForEnd());
}

QStringList BackupWindowTest::paneLines() const {
    // Blank lines are dropped, so only lines with text count.
    return control<QPlainTextEdit>("debugPane")->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString BackupWindowTest::productTitle() const {
    const backup::BackupConfig config = backup::LoadBackupConfig(dir.path() / "saveinfo.dat");
    // The configured title is CP932; it is converted to UTF-8 so that it compares with the widget
    // text.
    return QString::fromStdString(platform::cp932ToUtf8Lossy(config.productTitle()));
}

}  // namespace kvx::testing
