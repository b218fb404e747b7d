// Save and restore through the window's buttons against the simulator: what the device receives, the file,
// the debug pane, the progress bar, the button locking, and the close procedure afterwards.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <fstream>

#include "backup/backup_config.h"
#include "tests/backup/backup_test_support.h"
#include "tests/backup_app/backup_window_fixture.h"
#include "tests/platform/temp_dir.h"
#include "tests/ui/wait_until.h"

namespace kvx::testing {
namespace {

using backup::testing::ArchiveOf;
using backup::testing::SampleItems;

// The product title of the sample configuration, byte for byte: "KVX-907", a full-width space, "設定情報".
const std::string kSampleTitle = "KVX-907\x81\x40\x90\xdd\x92\xe8\x8f\xee\x95\xf1";
// The item counts of its groups.
const std::vector<int> kSampleCounts = {12, 30, 0, 64, 8, 20, 5, 16};

class TransferTest : public BackupWindowTest {
  protected:
    // The simulator's arguments for a device with the sample layout holding `items`.
    std::vector<std::string> holding(const backup::ItemTable& items) const {
        const auto state = dir.path() / "device.state";
        backup::testing::WriteStateFile(state, items);
        return {"--layout", (dir.path() / "saveinfo.dat").string(), "--state", state.string()};
    }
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
    const backup::ItemTable items = SampleItems(kSampleCounts);
    ASSERT_TRUE(startReady(Port::Serial, holding(items)));

    // A cancelled file dialog changes nothing.
    archive.reset();
    control<QPushButton>("saveButton")->click();
    EXPECT_EQ(buttonsEnabled(), (std::vector<bool>{true, true, true}));

    archive = dir.path() / "kvxdata.sav";
    ASSERT_TRUE(runTransfer("saveButton", "正常に退避しました"));

    const backup::BackupConfig cfg = config();
    EXPECT_EQ(platform::testing::fileBytes(*archive), ArchiveOf(kSampleTitle, items));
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
    backup::ItemTable table;
    table.shape(kSampleCounts);
    for (std::size_t g = 0; g < table.groups.size(); ++g)
        for (std::size_t i = 0; i < table.groups[g].size(); ++i)
            table.groups[g][i] = "restored " + std::to_string(g + 1) + " " + std::to_string(i + 1);
    archive = dir.path() / "backup.sav";
    std::ofstream(*archive, std::ios::binary) << ArchiveOf(kSampleTitle, table);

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
    // The device is restarting: the close procedure does not log out (read once the simulator has ended, so
    // that a late line would be in its log).
    sim->stop();
    EXPECT_EQ(commands().size(), before);
    EXPECT_EQ(CountOf(commands(), "exit\\r"), 0U);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(TransferTest, WindowStaysLiveAndLockedWhileATransferRuns) {
    ASSERT_TRUE(startReady(Port::Lan, {"--byte-delay-us", "300"}));
    archive = dir.path() / "slow.sav";

    // Every position the bar takes, and the buttons at that moment. The worker's reports reach the bar through
    // the GUI thread's event loop, so the bar only moves while the transfer runs if that loop keeps running.
    const int last = config().num + 1;
    std::vector<int> positionsDuringTransfer;
    std::vector<std::vector<bool>> buttonsDuringTransfer;
    QObject::connect(control<QProgressBar>("progressBar"), &QProgressBar::valueChanged, [&](int value) {
        if (!window->transferRunning()) return;
        positionsDuringTransfer.push_back(value);
        buttonsDuringTransfer.push_back(buttonsEnabled());
    });

    control<QPushButton>("saveButton")->click();
    ASSERT_TRUE(window->transferRunning());
    EXPECT_EQ(buttonsEnabled(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(window->close());  // no close while the worker runs
    EXPECT_TRUE(window->isVisible());

    ASSERT_TRUE(WaitUntil(
        [&] { return status() == QStringLiteral("正常に退避しました") && !window->transferRunning(); }));

    // One step per group, then the end, in order.
    std::vector<int> everyStep;
    for (int position = 1; position <= last; ++position) everyStep.push_back(position);
    EXPECT_EQ(positionsDuringTransfer, everyStep)
        << "the bar should move through the groups while the window keeps running";
    EXPECT_EQ(buttonsDuringTransfer,
              std::vector<std::vector<bool>>(positionsDuringTransfer.size(), std::vector<bool>{false, false, false}));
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
