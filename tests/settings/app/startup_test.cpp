// Start-up: every failure shows its one stop message (caption: the product title) over the waiting window
// and closes without sending anything more; a second instance and a cancelled port dialog end silently; a
// successful start shows the captioned window with the device's operating mode.
#include <unistd.h>

#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "link/process_link.h"
#include "platform/config_location.h"
#include "platform/instance_lock.h"
#include "platform/lock_holder.h"
#include "tests/settings/app/shell_fixture.h"
#include "tests/ui/beside_other_programs.h"
#include "tests/ui/focus_chain.h"
#include "tests/ui/wait_until.h"
#include "tests/ui/when_shown.h"

namespace kvx::testing {
namespace {

using ui::MessageIcon;

struct Edit {
    const char* section;
    const char* key;
    const char* value;
};

struct FailureCase {
    const char* name;
    bool withSim;
    bool lan;
    std::vector<std::string> simArgs;
    std::vector<Edit> edits;  // savedat.ini edits after the simulator was started
    const char* message;
    const char* lastCommand;  // the last line the device received; "" nothing at all; nullptr not checked
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class StartupFailureTest : public ShellTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StartupFailureTest, ShowsItsOneMessageAndClosesWithoutSendingMore) {
    const FailureCase& c = GetParam();
    if (c.withSim) startSim(c.lan ? Port::Lan : Port::Serial, c.simArgs);
    for (const Edit& edit : c.edits) setConfig(edit.section, edit.key, edit.value);
    const QString title = productTitle();
    startWindow();
    ASSERT_TRUE(waitForEnd());

    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->connected());
    ASSERT_EQ(messages.shown().size(), 1);
    const ui::ShownMessage& shown = messages.shown().front();
    EXPECT_EQ(shown.text, QString::fromUtf8(c.message));
    EXPECT_EQ(shown.icon, MessageIcon::Stop);
    EXPECT_EQ(shown.caption, title);
    EXPECT_EQ(shown.ownerName, QStringLiteral("waitDialog"));
    if (sim) {
        const auto received = commands();
        if (c.lastCommand && *c.lastCommand) {
            ASSERT_FALSE(received.empty());
            EXPECT_EQ(received.back(), c.lastCommand);
        } else if (c.lastCommand) {
            EXPECT_TRUE(received.empty());
        }
        EXPECT_EQ(CountOf(received, "timeout enable\\r"), 0U);
        EXPECT_EQ(CountOf(received, "exit\\r"), 0U);
    }
    // The close released the single-instance lock.
    EXPECT_TRUE(platform::InstanceLock::acquire("KVX-907_UTY_MUTEX").has_value());
}

const FailureCase kFailures[] = {
    // RETRY 0 makes no attempt, and the line below the message says so.
    {"LanRetryZero",
     true,
     true,
     {},
     {{"MODE", "RETRY", "0"}},
     "接続に失敗しました。\r\nsavedat.ini の RETRY が 0 のため、接続を試みません。RETRY=1 以上を設定してください。",
     ""},
    // A RETRY that is not a number reads as 0, and the line names it as such.
    {"LanRetryNotANumber",
     true,
     true,
     {},
     {{"MODE", "RETRY", "three"}},
     "接続に失敗しました。\r\nsavedat.ini の RETRY=three は数値ではないため 0 となり、接続を試みません。"
     "RETRY=1 以上を設定してください。",
     ""},
    {"SerialRetryZero",
     true,
     false,
     {},
     {{"MODE", "RETRY", "0"}},
     "KVX-907 が接続されていません。\r\nsavedat.ini の RETRY が 0 のため、接続を試みません。RETRY=1 以上を設定してください。",
     ""},
    {"SerialPortNotOpened",
     false,
     false,
     {},
     {{"MODE", "SEL", "1"}, {"COMPORTS", "COM1", "/nonexistent/ttyKVX"}},
     // The program's message, and below it the device and why it did not open.
     "ポートがオープンできません。\r\n/nonexistent/ttyKVX: "
     "デバイスがありません（アダプタが外れているか、名前が違います）",
     nullptr},
    {"NothingAnswersTheProbe",
     true,
     false,
     {"--error", "DZ$C45"},
     {},
     "機器が接続されていません。",
     "DZ$C45=943\\r\\n"},
    {"ScanFindsNoDevice",
     false,
     false,
     {},
     {{"MODE", "SEL", "1"},
      {"MODE", "AUTO", "1"},
      {"COMPORTS", "COM1", "/nonexistent/tty1"},
      {"COMPORTS", "COM2", "/nonexistent/tty2"},
      {"COMPORTS", "COM3", "/nonexistent/tty3"},
      {"COMPORTS", "COM4", "/nonexistent/tty4"},
      {"COMPORTS", "COM5", "/nonexistent/tty5"},
      {"COMPORTS", "COM6", "/nonexistent/tty6"},
      {"COMPORTS", "COM7", "/nonexistent/tty7"},
      {"COMPORTS", "COM8", "/nonexistent/tty8"},
      {"COMPORTS", "COM9", "/nonexistent/tty9"}},
     // The scan lists the ports it could not open.
     "KVX-907 が接続されていません。"
     "\r\n/nonexistent/tty1: デバイスがありません（アダプタが外れているか、名前が違います）"
     "\r\n/nonexistent/tty2: デバイスがありません（アダプタが外れているか、名前が違います）"
     "\r\n/nonexistent/tty3: デバイスがありません（アダプタが外れているか、名前が違います）"
     "\r\n/nonexistent/tty4: デバイスがありません（アダプタが外れているか、名前が違います）"
     "\r\n/nonexistent/tty5: デバイスがありません（アダプタが外れているか、名前が違います）"
     "\r\n/nonexistent/tty6: デバイスがありません（アダプタが外れているか、名前が違います）"
     "\r\n/nonexistent/tty7: デバイスがありません（アダプタが外れているか、名前が違います）"
     "\r\n/nonexistent/tty8: デバイスがありません（アダプタが外れているか、名前が違います）"
     "\r\n/nonexistent/tty9: デバイスがありません（アダプタが外れているか、名前が違います）",
     nullptr},
    {"WrongDeviceOnSerial",
     true,
     false,
     {"--device-name", "KVX-999"},
     {},
     "KVX-907 が接続されていません。",
     "ati\\r"},
    {"WrongDeviceOnLan",
     true,
     true,
     {"--device-name", "KVX-999"},
     {},
     "KVX-907 が接続されていません。",
     nullptr},
    {"Att1Unanswered", true, false, {"--no-att1"}, {}, "既に使用されています。", "ATT1\\r"},
    {"LoginRefused",
     true,
     true,
     {"--refuse-password", "first"},
     {},
     "ＬＡＮ経由による設定ができません。\r\nシリアル経由で行ってください。",
     nullptr},
    {"TelnetServerBelowMinimum",
     true,
     true,
     {"--telnet-version", "1.50"},
     {{"MODE", "TEL_VER", "2.00"}},
     "現在のバージョンではＬＡＮ経由による設定はできません。\r\nシリアル経由で行ってください。",
     nullptr},
    {"FirmwareBelowMinimumOnSerial",
     true,
     false,
     {"--firmware", "0.99"},
     {},
     "現在のバージョンでは設定できません。",
     "show version\\r"},
    {"FirmwareBelowMinimumOnLan",
     true,
     true,
     {"--firmware", "1.04"},
     {{"MODE", "FRM_VER", "1.05a"}},
     "現在のバージョンでは設定できません。",
     "show version\\r"},
    {"VersionInformationRefused",
     true,
     true,
     {"--error", "show version"},
     {},
     "バージョン情報の取得に失敗しました。",
     "show version\\r"},
    {"TimeoutDisableRefused",
     true,
     false,
     {"--error", "timeout disable"},
     {},
     "起動に失敗しました。",
     "timeout disable\\r"},
};

INSTANTIATE_TEST_SUITE_P(Startup, StartupFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

class BrokenConfigurationTest : public ShellTest, public ::testing::WithParamInterface<BrokenFileCase> {};

// Without the file, or with one that gives no values, every key reads as its default: SEL 0 offers the LAN
// dialog, and RETRY 0 makes the LAN start fail without any attempt, even with a device at the typed address.
// The message says which file and why, below it, and so do the debug pane and stderr.
TEST_P(BrokenConfigurationTest, FailsWithoutTouchingTheDeviceAndNamesTheFile) {
    startSim(Port::Lan);
    const std::filesystem::path file = dir.path() / "savedat.ini";
    PutBrokenFile(file, GetParam());

    ::testing::internal::CaptureStderr();
    window = std::make_unique<settings::shell::MainDialog>(link::ProcessLink());
    const int shown = answerWindow(
        "portDialog",
        [this](QWidget* dialog) {
            SetText(dialog, "addressEdit", QString::fromStdString(sim->lanAddress()));
            ClickIn(dialog, "connectButton");
        },
        [this] { window->start(); });
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown, 1);
    ASSERT_TRUE(waitForEnd());

    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.shown().front().caption.isEmpty());
    const QStringList lines = messages.shown().front().text.split(QStringLiteral("\r\n"));
    // A file that is there but cannot be read or is not text cannot keep the port choice either: a fourth
    // line says so (and that file is left as it was).
    const bool keptForTheRun = GetParam().bytes == "<dir>" || GetParam().fault == std::string("not a text file");
    ASSERT_EQ(lines.size(), keptForTheRun ? 4 : 3) << messages.shown().front().text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("接続に失敗しました。"));
    EXPECT_TRUE(lines[1].startsWith(QString::fromStdString(std::string("savedat.ini") + GetParam().faultJa)))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QString::fromStdString(file.string())));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("[MODE] の値")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("すべての設定が 0 または空になります。")));
    EXPECT_EQ(lines[2], QStringLiteral("savedat.ini の RETRY が 0 のため、接続を試みません。RETRY=1 以上を設定してください。"));
    if (keptForTheRun) {
        EXPECT_TRUE(lines[3].contains(QStringLiteral("選択は今回の起動の間だけ有効です。"))) << lines[3].toStdString();
        EXPECT_NE(stderrText.find("kvx-907: " + lines[3].toStdString() + "\n"), std::string::npos) << stderrText;
    }
    if (GetParam().fault == std::string("not a text file")) {
        EXPECT_EQ(platform::testing::fileBytes(file), GetParam().bytes) << "a file that is not text was written to";
    }
    EXPECT_TRUE(control<QPlainTextEdit>("debugPane")->toPlainText().contains(lines[1]));
    EXPECT_NE(stderrText.find("kvx-907: " + lines[1].toStdString() + "\n"), std::string::npos) << stderrText;
    EXPECT_TRUE(commands().empty());
}

INSTANTIATE_TEST_SUITE_P(Startup, BrokenConfigurationTest, ::testing::ValuesIn(BrokenConfigFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

// A configuration file that cannot be written keeps the choice for this run and says once, in one box with
// the information icon when the window has appeared, in the debug pane and on stderr, where it would have
// gone and which file could keep it. The tests run as root, whom permission bits do not stop; a file without
// any write bit is one the programs do not replace even then.
TEST_F(ShellTest, PortChoiceThatCannotBeRememberedIsSaidOnce) {
    setConfig("MODE", "DEBUG", "99");
    startSim(Port::Lan);
    const std::filesystem::path file = dir.path() / "savedat.ini";
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    const std::string before = platform::testing::fileBytes(file);

    ::testing::internal::CaptureStderr();
    startWindow();
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(window->connected());

    const std::string userFile = (platform::UserConfigDirectory() / "savedat.ini").string();
    const QString line = QString::fromStdString("ポートの選択を savedat.ini に保存できませんでした（" + file.string() +
                                                "：write-protected）。選択は今回の起動の間だけ有効です。"
                                                "savedat.ini のないフォルダで起動すると " + userFile +
                                                " が読まれ、選択はそこに保存されます。");
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown().front().text, line);
    EXPECT_EQ(messages.shown().front().icon, MessageIcon::Information);
    EXPECT_EQ(messages.shown().front().caption, productTitle());
    EXPECT_EQ(messages.shown().front().ownerName, QStringLiteral("mainDialog"));
    const QStringList pane =
        control<QPlainTextEdit>("debugPane")->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(pane, QStringList{line});
    EXPECT_NE(stderrText.find("kvx-907: " + line.toStdString() + "\n"), std::string::npos) << stderrText;
    EXPECT_EQ(platform::testing::fileBytes(file), before);
}

class StartupSuccessTest : public ShellTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StartupSuccessTest, ShowsTheCaptionedWindowWithTheDevicesMode) {
    const bool lan = GetParam();
    ASSERT_TRUE(startReady(lan ? Port::Lan : Port::Serial));
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KVX-907設定ユーティリティ"));
    EXPECT_EQ(portDialogTitle, QStringLiteral("KVX-907設定ユーティリティ"));
    EXPECT_EQ(control<QComboBox>("modeCombo")->currentText(), QStringLiteral("ブロードバンドルータモード"));
    EXPECT_EQ(control<QPushButton>("exitButton")->text(), QStringLiteral("終了"));
    EXPECT_FALSE(control<QPushButton>("cancelButton")->isVisible());
    const auto received = commands();
    EXPECT_EQ(CountOf(received, "show action_mode\\r"), 1U);
    EXPECT_EQ(CountOf(received, "show version\\r"), 1U);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back(), "timeout disable\\r");
    // DEBUG 0: the window is cut to its upper half, so the debug group is out of view; Tab runs round the
    // controls in view and never into the pane, which assistive technology is told is not there to be read.
    EXPECT_GE(control<QGroupBox>("debugGroup")->mapTo(window.get(), QPoint(0, 0)).y(), window->height());
    const std::vector<QWidget*> stops = TabStops(*window);
    EXPECT_EQ(std::count(stops.begin(), stops.end(), control<QPushButton>("exitButton")), 1);
    for (QWidget* stop : stops) EXPECT_TRUE(stop->isVisible()) << stop->objectName().toStdString();
    EXPECT_FALSE(ShownToAssistiveTechnology(control<QPlainTextEdit>("debugPane")));
}

INSTANTIATE_TEST_SUITE_P(Startup, StartupSuccessTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Lan" : "Serial"; });

// Empty minimum versions read as 0 and accept any device.
TEST_F(ShellTest, EmptyMinimumVersionsAcceptEveryVersion) {
    setConfig("MODE", "FRM_VER", "");
    setConfig("MODE", "TEL_VER", "");
    ASSERT_TRUE(startReady(Port::Lan, {"--firmware", "0.01", "--telnet-version", "0.01"}));
    EXPECT_TRUE(messages.shown().isEmpty());
}

// "自動" scans from COM1 on and takes the first port where the device answers.
TEST_F(ShellTest, ScanFindsTheDeviceBehindThePortsThatDoNotOpen) {
    startSim(Port::Serial);
    setConfig("PORTSEL", "COM", "10");
    setConfig("COMPORTS", "COM1", "/nonexistent/tty1");
    setConfig("COMPORTS", "COM2", "/nonexistent/tty2");
    setConfig("COMPORTS", "COM3", sim->serialPath());
    startWindow();
    ASSERT_TRUE(window->connected());
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(commands().back(), "timeout disable\\r");
}

TEST_F(ShellTest, DebugNinetyNineShowsTheDebugPaneWithoutLoginLines) {
    setConfig("MODE", "DEBUG", "99");
    ASSERT_TRUE(startReady(Port::Lan));
    auto* group = control<QGroupBox>("debugGroup");
    EXPECT_LE(group->mapTo(window.get(), QPoint(0, group->height())).y(), window->height());
    EXPECT_EQ(control<QPlainTextEdit>("debugPane")->toPlainText(), QString()) << "the login writes no log lines here";
}

struct PortDialogCase {
    const char* sel;
    bool serial;
    bool lan;
};

void PrintTo(const PortDialogCase& c, std::ostream* os) { *os << "SEL " << c.sel; }

class PortDialogChoiceTest : public ShellTest, public ::testing::WithParamInterface<PortDialogCase> {};

TEST_P(PortDialogChoiceTest, SelPicksTheDialogAndItsExitEndsSilently) {
    const PortDialogCase& c = GetParam();
    setConfig("MODE", "SEL", c.sel);
    bool hadSerial = false, hadLan = false;
    window = std::make_unique<settings::shell::MainDialog>(link::ProcessLink());
    const int shown = answerWindow(
        "portDialog",
        [&](QWidget* dialog) {
            hadSerial = dialog->findChild<QWidget*>(QStringLiteral("comCombo")) != nullptr;
            hadLan = dialog->findChild<QWidget*>(QStringLiteral("addressEdit")) != nullptr;
            ClickIn(dialog, "exitButton");
        },
        [this] { window->start(); });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hadSerial, c.serial);
    EXPECT_EQ(hadLan, c.lan);
    ASSERT_TRUE(waitForEnd());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(messages.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Startup, PortDialogChoiceTest,
                         ::testing::Values(PortDialogCase{"0", false, true}, PortDialogCase{"1", true, false},
                                           PortDialogCase{"2", true, true}, PortDialogCase{"7", true, true}),
                         [](const auto& info) { return std::string("Sel") + info.param.sel; });

// A holder of the lock that does not answer the second start (here: one that listens nowhere) cannot come
// to the front: the second start says why it ends, naming the holder, and goes no further.
TEST_F(ShellTest, SecondInstanceWhoseFirstDoesNotAnswerSaysWhyItEnds) {
    auto first = platform::InstanceLock::acquire("KVX-907_UTY_MUTEX");
    ASSERT_TRUE(first.has_value());
    startSim(Port::Lan);
    WhenShown waiting(QStringLiteral("waitDialog"), [](QWidget*) {});
    startWindow();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(waiting.count(), 0);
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
    EXPECT_EQ(shown.caption, QStringLiteral("KVX-907設定ユーティリティ"));
    EXPECT_TRUE(commands().empty());
}

}  // namespace
}  // namespace kvx::testing
