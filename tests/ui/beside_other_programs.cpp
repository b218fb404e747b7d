/*
 * Helpers for UI tests that run the program beside other programs. A table lists broken
 * configuration files with the English and Japanese message fragments expected for each, and
 * PutBrokenFile puts each kind in place. OtherProgramSession opens a second link that holds the
 * device as another program would. Two functions build the exact "in use" messages, and
 * SecondStartFailure checks that starting a second instance brings the minimised first window to
 * the front.
 */
#include "tests/ui/beside_other_programs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QProcess>
#include <fstream>

#include "link/connection_setup.h"
#include "platform/lock_holder.h"
#include "tests/ui/wait_until.h"

namespace kvx::testing {

// Lets gtest print each parameter by its case name in test names and failure output.
void PrintTo(const BrokenFileCase& c, std::ostream* os) { *os << c.name; }

const std::vector<BrokenFileCase>& BrokenConfigFiles() {
    static const std::vector<BrokenFileCase> cases = {
        {"Missing", "<none>", "not found", " が見つかりません"},
        {"Unreadable", "<dir>", "cannot be read", " を読み込めません"},
        {"Empty", "", "empty file", " は空のファイルです"},
        {"RandomBytes",
         std::string("\x8f\x00\x13[MO\xff"
                     "DE]\x02RETRY=3\x00\x7f\r\n\xe3",
                     19),
         "not a text file", " はテキストファイルではありません"},
        // The port dialogs write their own sections into a file that was missing.
        {"TextWithoutItsSections", "[IPADDR]\r\nFIELD=10.0.0.1\r\n", "no [MODE]", " に [MODE]"},
    };
    return cases;
}

void PutBrokenFile(const std::filesystem::path& file, const BrokenFileCase& c) {
    std::filesystem::remove(file);
    if (c.bytes == "<dir>")
        std::filesystem::create_directory(file);
    else if (c.bytes != "<none>")
        std::ofstream(file, std::ios::binary) << c.bytes;
}

std::unique_ptr<link::Link> OtherProgramSession(const SimProcess& sim, bool lan) {
    auto other = std::make_unique<link::Link>();
    other->setRetryCount(1);
    other->setUsesTelnet(lan);
    other->loginSettings().deviceName = "KVX-907";
    // A LAN session counts only when setup reports Connected, and a serial one only when
    // SerialOpen returns 1.
    const bool inSession =
        lan ? link::ConnectLan(*other, {sim.lanAddress()}).outcome == link::SetupOutcome::Connected
            : other->SerialOpen(sim.serialPath()) == 1;
    if (inSession) return other;
    // Records a non-fatal failure and returns null, so the caller can stop using the session.
    ADD_FAILURE() << "the other program's link did not reach the device";
    return nullptr;
}

QString DeviceInUseMessage(const SimProcess& sim, bool lan) {
    // The holder is this test process, named and numbered the way the program names whoever holds
    // the device.
    const QString holder = QStringLiteral("%1、PID %2")
                               .arg(QString::fromStdString(platform::ProcessName(::getpid())))
                               .arg(::getpid());
    return (lan ? QStringLiteral("接続に失敗しました。\r\n%1: 他のプログラムが使用中です（%2）")
                      .arg(QString::fromStdString(sim.lanAddress()), holder)
                : QStringLiteral("ポートがオープンできません。\r\n%1: 他のプログラムが使用中です（%2）")
                      .arg(QString::fromStdString(sim.serialPath()), holder));
}

QString IdentityInUseMessage(const std::string& identity) {
    const QString holder = QStringLiteral("%1、PID %2")
                               .arg(QString::fromStdString(platform::ProcessName(::getpid())))
                               .arg(::getpid());
    return QStringLiteral("接続に失敗しました。\r\nKVX-907 %1: 他のプログラムが使用中です（%2）")
        .arg(QString::fromStdString(identity), holder);
}

std::string SecondStartFailure(QWidget* window, const QString& program,
                               const std::filesystem::path& workingDirectory) {
    window->showMinimized();
    // The window is minimised first, so the final check can see the second instance restore it.
    if (!WaitUntil([window] { return window->isMinimized(); })) return "the window did not minimise";

    QProcess second;
    second.setProgram(program);
    second.setWorkingDirectory(QString::fromStdString(workingDirectory.string()));
    second.start();
    // This process answers the second one's knock from its event loop, which WaitUntil runs.
    if (!WaitUntil([&second] { return second.state() == QProcess::NotRunning; }))
        return "the second instance did not end";
    // The second instance must exit normally with code 0; otherwise its stderr is returned as the
    // reason.
    if (second.exitStatus() != QProcess::NormalExit || second.exitCode() != 0)
        return "the second instance failed: " + second.readAllStandardError().toStdString();
    if (!WaitUntil([window] { return !window->isMinimized() && QApplication::activeWindow() == window; }))
        return "the window did not come to the front";
    // An empty string means every step succeeded.
    return {};
}

}  // namespace kvx::testing
