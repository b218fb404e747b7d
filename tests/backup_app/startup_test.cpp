// Start-up paths that end the program: each failure shows at most one message (caption: the product title)
// and closes without logging out; a second instance and a cancelled port dialog end silently.
#include <QProcess>
#include <QWidget>

#include "platform/instance_lock.h"
#include "tests/backup_app/backup_window_fixture.h"
#include "tests/ui/wait_until.h"

namespace kvx::testing {
namespace {

using ui::MessageIcon;

struct FailureCase {
    const char* name;
    std::vector<std::string> simArgs;  // empty: no simulator needed
    bool lan;
    std::vector<std::pair<const char*, const char*>> modeKeys;  // [MODE] edits
    const char* message;                                        // nullptr: ends without a message
    MessageIcon icon;
    const char* owner;
};

// Test names and failure output show the case by its name.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class StartupFailureTest : public BackupWindowTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StartupFailureTest, ShowsAtMostOneMessageAndEndsWithoutLoggingOut) {
    const FailureCase& c = GetParam();
    for (const auto& [key, value] : c.modeKeys) setConfig("MODE", key, value);
    if (!c.simArgs.empty()) {
        startSim(c.lan ? Port::Lan : Port::Serial, c.simArgs);
    }
    startWindow();
    ASSERT_TRUE(waitForEnd());

    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->connected());
    if (c.message) {
        ASSERT_EQ(messages.shown().size(), 1);
        const ui::ShownMessage& shown = messages.shown().front();
        EXPECT_EQ(shown.text, QString::fromUtf8(c.message));
        EXPECT_EQ(shown.icon, c.icon);
        EXPECT_EQ(shown.caption, productTitle());
        EXPECT_EQ(shown.ownerName, QString::fromLatin1(c.owner));
    } else {
        EXPECT_TRUE(messages.shown().isEmpty());
    }
    if (sim) {
        EXPECT_EQ(CountOf(commands(), "exit\\r"), 0U);
    }
    // The close procedure released the single-instance lock.
    EXPECT_TRUE(platform::InstanceLock::acquire("KVX-907_SAVE_MUTEX").has_value());
}

const FailureCase kFailures[] = {
    {"SaveNotTwo",
     {},
     false,
     {{"SAVE", "1"}},
     "外部ファイルに誤りがあります。",
     MessageIcon::Stop,
     "backupWindow"},
    {"WrongDevice",
     {"--device-name", "KVX-999"},
     false,
     {},
     "KVX-907 が接続されていません。",
     MessageIcon::Stop,
     "waitDialog"},
    {"FirmwareBelowMinimum",
     {"--firmware", "0.99"},
     false,
     {},
     "現在のバージョンでは登録情報の退避・復元ができません。",
     MessageIcon::Exclamation,
     "waitDialog"},
    {"Att1Unanswered", {"--no-att1"}, false, {{"RETRY", "1"}}, nullptr, MessageIcon::None, ""},
    {"LoginRefused",
     {"--refuse-password", "first"},
     true,
     {},
     "ＬＡＮ経由によるアップデートができません。\r\nシリアル経由で行ってください。",
     MessageIcon::Stop,
     "waitDialog"},
    {"TelnetServerBelowMinimum",
     {"--telnet-version", "0.50"},
     true,
     {},
     "現在のバージョンではＬＡＮ経由による退避・復元ができません。\r\nシリアル経由で行ってください。",
     MessageIcon::Stop,
     "waitDialog"},
};

INSTANTIATE_TEST_SUITE_P(Backup, StartupFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackupWindowTest, SecondInstanceAndCancelledPortDialogEndSilently) {
    startSim(Port::Serial);
    {
        const auto firstInstance = platform::InstanceLock::acquire("KVX-907_SAVE_MUTEX");
        ASSERT_TRUE(firstInstance.has_value());
        startWindow();
        ASSERT_TRUE(waitForEnd());
        EXPECT_EQ(portDialogsShown, 0);
    }
    startWindow("exitButton");
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(portDialogsShown, 1);

    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_TRUE(commands().empty());
}

TEST_F(BackupWindowTest, SecondProgramEndsAtOnceWithoutAWindow) {
    const auto firstInstance = platform::InstanceLock::acquire("KVX-907_SAVE_MUTEX");
    ASSERT_TRUE(firstInstance.has_value());
    QProcess program;
    program.setProgram(QStringLiteral(KVX907S_EXECUTABLE));
    program.setWorkingDirectory(QString::fromStdString(dir.path().string()));
    program.start();
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

}  // namespace
}  // namespace kvx::testing
