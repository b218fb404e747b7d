// Save and restore through the window's buttons against the simulator: what the device receives, the file,
// the debug pane, the progress bar, the button locking, and the close procedure afterwards.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <set>

#include "backup/archive_format.h"
#include "backup/backup_config.h"
#include "tests/backup_app/backup_window_fixture.h"
#include "tests/platform/temp_dir.h"
#include "tests/ui/wait_until.h"

namespace kvx::testing {
namespace {

class TransferTest : public BackupWindowTest {
  protected:
    backup::BackupConfig config() const { return backup::LoadBackupConfig(dir.path() / "saveinfo.dat"); }
    QString status() const { return control<QLabel>("statusText")->text(); }
    // Clicks the save or restore button and waits for the transfer to end with the status text.
    bool runTransfer(const char* button, const char* finalStatus) {
        control<QPushButton>(button)->click();
        return WaitUntil(
            [&] { return status() == QString::fromUtf8(finalStatus) && !window->transferRunning(); });
    }
    // Enabled state of save, restore and close.
    std::vector<bool> buttonsEnabled() const {
        return {control<QPushButton>("saveButton")->isEnabled(),
                control<QPushButton>("restoreButton")->isEnabled(),
                control<QPushButton>("closeButton")->isEnabled()};
    }
    QStringList expectedGroupLines(const char* verb) const {
        QStringList lines;
        for (int g = 1; g <= config().num; ++g)
            lines << QStringLiteral("data %1 %2").arg(g).arg(QLatin1String(verb));
        return lines;
    }
};

TEST_F(TransferTest, SaveOverSerialFetchesEveryGroupIntoTheChosenFileThenLogsOut) {
    ASSERT_TRUE(startReady(Port::Serial));

    // A cancelled file dialog changes nothing.
    archive.reset();
    control<QPushButton>("saveButton")->click();
    EXPECT_EQ(buttonsEnabled(), (std::vector<bool>{true, true, true}));

    archive = dir.path() / "kvxdata.sav";
    ASSERT_TRUE(runTransfer("saveButton", "正常に退避しました"));

    const backup::BackupConfig cfg = config();
    const std::string bytes = platform::testing::fileBytes(*archive);
    EXPECT_EQ(bytes.substr(0, cfg.productTitle().size() + 2), cfg.productTitle() + "\r\n");
    EXPECT_EQ(static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')), 1 + cfg.totalItems());
    for (int g = 1; g <= cfg.num; ++g)
        EXPECT_EQ(CountOf(commands(), "getdata " + std::to_string(g) + "\\r"), 1U);

    QStringList expectedPane{"Version Up Proguram", "Com Open", "pop start"};
    expectedPane << expectedGroupLines("read") << "end";
    EXPECT_EQ(paneLines(), expectedPane);
    EXPECT_EQ(control<QLabel>("progressLabel")->text(), QStringLiteral("退避状況："));
    EXPECT_EQ(control<QProgressBar>("progressBar")->maximum(), cfg.num + 1);
    EXPECT_EQ(control<QProgressBar>("progressBar")->value(), cfg.num + 1);
    // One transfer per run: only "閉じる" is left.
    EXPECT_EQ(buttonsEnabled(), (std::vector<bool>{false, false, true}));

    closeWindow();
    EXPECT_EQ(commands().back(), "exit\\r");
}

TEST_F(TransferTest, RestoreOverLanSendsEveryItemRestartsTheDeviceAndClosesWithoutExit) {
    const backup::BackupConfig cfg = config();
    backup::ItemTable table;
    table.shape(cfg.counts);
    for (std::size_t g = 0; g < table.groups.size(); ++g)
        for (std::size_t i = 0; i < table.groups[g].size(); ++i)
            table.groups[g][i] = "restored " + std::to_string(g + 1) + " " + std::to_string(i + 1);
    archive = dir.path() / "backup.sav";
    ASSERT_TRUE(backup::WriteArchiveFile(*archive, backup::EncodeArchive(cfg.productTitle(), table)));

    ASSERT_TRUE(startReady(Port::Lan));
    ASSERT_TRUE(runTransfer("restoreButton", "正常に復元しました"));
    EXPECT_TRUE(window->restarted());

    std::vector<std::string> expectedPutdata;
    for (std::size_t g = 0; g < table.groups.size(); ++g)
        for (std::size_t i = 0; i < table.groups[g].size(); ++i)
            expectedPutdata.push_back("putdata " + std::to_string(g + 1) + " " + std::to_string(i + 1) + " " +
                                      table.groups[g][i] + "\\r");
    std::vector<std::string> putdata;
    for (const std::string& command : commands())
        if (command.rfind("putdata ", 0) == 0) putdata.push_back(command);
    EXPECT_EQ(putdata, expectedPutdata);
    EXPECT_EQ(CountOf(commands(), "savedata restart\\r"), 1U);

    QStringList tail{"push start"};
    tail << expectedGroupLines("write") << "end";
    const QStringList lines = paneLines();
    EXPECT_EQ(lines.mid(lines.size() - tail.size()), tail);
    EXPECT_EQ(control<QLabel>("progressLabel")->text(), QStringLiteral("復元状況："));
    EXPECT_EQ(buttonsEnabled(), (std::vector<bool>{false, false, true}));

    const std::size_t before = commands().size();
    closeWindow();
    // The device is restarting: the close procedure does not log out.
    EXPECT_EQ(commands().size(), before);
    EXPECT_EQ(CountOf(commands(), "exit\\r"), 0U);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(TransferTest, WindowStaysLiveAndLockedWhileATransferRuns) {
    ASSERT_TRUE(startReady(Port::Lan, {"--byte-delay-us", "300"}));
    archive = dir.path() / "slow.sav";

    // Sampled by a timer of the GUI thread: it only runs if the event loop does.
    const int last = config().num + 1;
    std::set<int> positionsSeen;
    std::vector<bool> lockedDuringTransfer;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (!window->transferRunning()) return;
        positionsSeen.insert(control<QProgressBar>("progressBar")->value());
        lockedDuringTransfer = buttonsEnabled();
    });
    sampler.start(5);

    control<QPushButton>("saveButton")->click();
    ASSERT_TRUE(window->transferRunning());
    EXPECT_EQ(buttonsEnabled(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(window->close());  // no close while the worker runs
    EXPECT_TRUE(window->isVisible());

    ASSERT_TRUE(WaitUntil(
        [&] { return status() == QStringLiteral("正常に退避しました") && !window->transferRunning(); }));
    sampler.stop();

    std::set<int> between;
    for (const int position : positionsSeen)
        if (position > 0 && position < last) between.insert(position);
    EXPECT_GE(between.size(), 3U) << "the bar should move through the groups while the window keeps running";
    EXPECT_EQ(lockedDuringTransfer, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(buttonsEnabled(), (std::vector<bool>{false, false, true}));
    closeWindow();
}

TEST_F(TransferTest, FailedSaveLeavesNoFileAndOnlyClose) {
    ASSERT_TRUE(startReady(Port::Lan, {"--error", "getdata 2"}));
    archive = dir.path() / "failed.sav";
    ASSERT_TRUE(runTransfer("saveButton", "退避に失敗しました"));

    EXPECT_FALSE(std::filesystem::exists(*archive));
    EXPECT_EQ(paneLines().back(), QStringLiteral("error"));
    EXPECT_EQ(control<QProgressBar>("progressBar")->value(), 1);
    EXPECT_EQ(buttonsEnabled(), (std::vector<bool>{false, false, true}));
    // The link is still open: closing logs out.
    closeWindow();
    EXPECT_EQ(commands().back(), "exit\\r");
}

}  // namespace
}  // namespace kvx::testing
