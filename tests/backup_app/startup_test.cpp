// Start-up paths that end the program: each failure shows at most one message (caption: the product title)
// and closes without logging out; a cancelled port dialog ends silently, a second instance says why it ends
// when the first does not come to the front (second_start_test.cpp).
#include <unistd.h>

#include <QWidget>

#include "platform/config_location.h"
#include "platform/instance_lock.h"
#include "platform/lock_holder.h"
#include "tests/backup_app/backup_window_fixture.h"
#include "tests/platform/temp_dir.h"
#include "tests/ui/beside_other_programs.h"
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
    // RETRY 0 makes no attempt, and the line below the message says so (the device is there, as it is).
    {"LanRetryZero",
     {"--device-name", "KVX-907"},
     true,
     {{"RETRY", "0"}},
     "接続に失敗しました。\r\nsaveinfo.dat の RETRY が 0 のため、接続を試みません。RETRY=1 以上を設定してください。",
     MessageIcon::Stop,
     "waitDialog"},
    // A RETRY that is not a number reads as 0, and the line names it as such.
    {"LanRetryNotANumber",
     {"--device-name", "KVX-907"},
     true,
     {{"RETRY", "three"}},
     "接続に失敗しました。\r\nsaveinfo.dat の RETRY=three は数値ではないため 0 となり、接続を試みません。"
     "RETRY=1 以上を設定してください。",
     MessageIcon::Stop,
     "waitDialog"},
    {"SerialRetryZero",
     {"--device-name", "KVX-907"},
     false,
     {{"RETRY", "0"}},
     "KVX-907 が接続されていません。\r\nsaveinfo.dat の RETRY が 0 のため、接続を試みません。RETRY=1 以上を設定してください。",
     MessageIcon::Stop,
     "waitDialog"},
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

class BrokenConfigurationTest : public BackupWindowTest,
                                public ::testing::WithParamInterface<BrokenFileCase> {};

// A file that gives no values fails the SAVE check: the message says which file and why, and so do the
// debug pane and stderr.
TEST_P(BrokenConfigurationTest, MessagePaneAndStderrNameTheFileAndWhatItLacks) {
    const BrokenFileCase& c = GetParam();
    const std::filesystem::path file = dir.path() / "saveinfo.dat";
    PutBrokenFile(file, c);

    ::testing::internal::CaptureStderr();
    startWindow();
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(portDialogsShown, 0);

    ASSERT_EQ(messages.shown().size(), 1);
    const QStringList lines = messages.shown().front().text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 2) << messages.shown().front().text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("外部ファイルに誤りがあります。"));
    EXPECT_TRUE(lines[1].startsWith(QString::fromStdString(std::string("saveinfo.dat") + c.faultJa)))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QString::fromStdString(file.string())));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("[MODE]、[VERUP]または[SAVE] の値")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("すべての設定が 0 または空になります。")));
    EXPECT_TRUE(paneLines().contains(lines[1]));
    EXPECT_NE(stderrText.find("kvx907s: " + lines[1].toStdString() + "\n"), std::string::npos) << stderrText;
}

INSTANTIATE_TEST_SUITE_P(Backup, BrokenConfigurationTest, ::testing::ValuesIn(BrokenConfigFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

// A configuration file that cannot be written keeps the choice for this run and says once, in one box with
// the information icon when the window has appeared, in the debug pane and on stderr, where it would have
// gone and which file could keep it. The tests run as root, whom permission bits do not stop; a file without
// any write bit is one the programs do not replace even then.
TEST_F(BackupWindowTest, PortChoiceThatCannotBeRememberedIsSaidOnce) {
    startSim(Port::Serial);
    const std::filesystem::path file = dir.path() / "saveinfo.dat";
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    const std::string before = platform::testing::fileBytes(file);

    ::testing::internal::CaptureStderr();
    startWindow();
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(window->connected());

    const QString line = QString::fromStdString(
        "ポートの選択を saveinfo.dat に保存できませんでした（" + file.string() +
        "：write-protected）。選択は今回の起動の間だけ有効です。saveinfo.dat のないフォルダで起動すると " +
        (platform::UserConfigDirectory() / "saveinfo.dat").string() + " が読まれ、選択はそこに保存されます。");
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown().front().text, line);
    EXPECT_EQ(messages.shown().front().icon, MessageIcon::Information);
    EXPECT_EQ(messages.shown().front().caption, productTitle());
    EXPECT_EQ(messages.shown().front().ownerName, QStringLiteral("backupWindow"));
    EXPECT_EQ(paneLines().filter(QStringLiteral("ポートの選択")), QStringList{line});
    EXPECT_NE(stderrText.find("kvx907s: " + line.toStdString() + "\n"), std::string::npos) << stderrText;
    EXPECT_EQ(platform::testing::fileBytes(file), before);
}

// A start-up that fails after such a notice was noted shows it in the failure's box, under the failure's
// own lines: no window appears to show it later.
TEST_F(BackupWindowTest, FailedStartupShowsThePendingNoticeUnderItsMessage) {
    startSim(Port::Serial);
    setConfig("MODE", "RETRY", "0");
    const std::filesystem::path file = dir.path() / "saveinfo.dat";
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);

    startWindow();
    ASSERT_TRUE(waitForEnd());
    EXPECT_FALSE(window->connected());

    ASSERT_EQ(messages.shown().size(), 1);
    const ui::ShownMessage& shown = messages.shown().front();
    const QStringList lines = shown.text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3) << shown.text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("KVX-907 が接続されていません。"));
    EXPECT_EQ(lines[1], QStringLiteral("saveinfo.dat の RETRY が 0 のため、接続を試みません。RETRY=1 以上を設定してください。"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("ポートの選択を saveinfo.dat に保存できませんでした"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].contains(QString::fromStdString(file.string()))) << lines[2].toStdString();
    EXPECT_EQ(shown.icon, MessageIcon::Stop);
    EXPECT_EQ(shown.ownerName, QStringLiteral("waitDialog"));
    EXPECT_TRUE(commands().empty());
}

TEST_F(BackupWindowTest, CancelledPortDialogEndsSilently) {
    startSim(Port::Serial);
    startWindow("exitButton");
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(portDialogsShown, 1);

    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_TRUE(commands().empty());
}

// A holder of the lock that does not answer the second start (here: one that listens nowhere) cannot come
// to the front: the second start says why it ends, naming the holder, and goes no further.
TEST_F(BackupWindowTest, SecondInstanceWhoseFirstDoesNotAnswerSaysWhyItEnds) {
    startSim(Port::Serial);
    const auto firstInstance = platform::InstanceLock::acquire("KVX-907_SAVE_MUTEX");
    ASSERT_TRUE(firstInstance.has_value());
    startWindow();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(portDialogsShown, 0);
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(messages.shown().size(), 1);
    const ui::ShownMessage& shown = messages.shown().front();
    EXPECT_EQ(
        shown.text,
        QStringLiteral("既に起動しています。\r\n起動中のウィンドウを前面に出せませんでした（%1、PID %2）")
            .arg(QString::fromStdString(platform::ProcessName(::getpid())))
            .arg(::getpid()));
    EXPECT_EQ(shown.icon, MessageIcon::Information);
    EXPECT_EQ(shown.caption, productTitle());
    EXPECT_TRUE(commands().empty());
}

}  // namespace
}  // namespace kvx::testing
