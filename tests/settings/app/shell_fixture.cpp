/*
 * Implements the ShellTest fixture. Each test gets a program directory seeded with the sample
 * savedat.ini and the help set, and a help opener that records URLs; teardown destroys the window
 * before closing the process-wide link. Helpers start the simulator, create the main dialog and
 * answer its port dialog. answerWindow watches for one named window while a trigger runs, and
 * followRoute/followMenus build on it to walk menu hops. Free functions read committed settings
 * over telnet and act on controls by object name.
 */
#include "tests/settings/app/shell_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "link/expect_code.h"
#include "link/link.h"
#include "link/process_link.h"
#include "platform/cp932.h"
#include "platform/profile_file.h"
#include "settings/areas/shell_config.h"
#include "settings/pages/page_help.h"
#include "tests/ui/wait_until.h"
#include "tests/ui/when_shown.h"

namespace kvx::testing {

void ShellTest::SetUp() {
    std::filesystem::copy_file(KVX_SAMPLE_CONFIG, dir.path() / "savedat.ini");
    std::filesystem::copy_file(KVX_HELP_SET, dir.path() / "KVX-907.html");
    // Returning true reports the help as opened; the lambda captures this, so TearDown clears the
    // opener before the fixture goes away.
    settings::SetHelpUrlOpener([this](const QUrl& url) {
        helpOpened.push_back(url);
        return true;
    });
}

void ShellTest::TearDown() {
    // The dialog is destroyed first, while the link it drives is still open; the link is closed
    // only afterwards.
    window.reset();
    // A test that stopped half-way leaves nothing open for the next one.
    link::Link& link = link::ProcessLink();
    link.SerialClose();
    link.TelnetClose();
    settings::SetHelpUrlOpener({});
}

void ShellTest::startSim(Port port, std::vector<std::string> extraArgs) {
    // emplace destroys any simulator started earlier in the same test before making the new one.
    sim.emplace(std::move(extraArgs));
    PointConfigAtSim(dir.path() / "savedat.ini", port, *sim);
}

void ShellTest::setConfig(const char* section, const char* key, const std::string& value) {
    platform::ProfileFile(dir.path() / "savedat.ini").writeString(section, key, value);
}

void ShellTest::startWindow(const char* portDialogButton) {
    window = std::make_unique<settings::shell::MainDialog>(link::ProcessLink());
    const auto click = ClickButton(QString::fromLatin1(portDialogButton));
    // The watcher exists before start(), so a port dialog opened during start-up is caught; the
    // title is read before the click closes the dialog.
    WhenShown answer(QStringLiteral("portDialog"), [this, click](QWidget* dialog) {
        if (auto* title = dialog->findChild<QLabel*>(QStringLiteral("titleLabel")))
            portDialogTitle = title->text();
        click(dialog);
    });
    window->start();
    // The count is read after start() returns; it stays 0 when start-up ends before any port
    // dialog, as a second instance does.
    portDialogsShown = answer.count();
}

bool ShellTest::startReady(Port port, std::vector<std::string> extraArgs) {
    startSim(port, std::move(extraArgs));
    startWindow();
    return window->connected() && window->isVisible();
}

bool ShellTest::waitForEnd() {
    return WaitUntil([this] { return window->hasEnded(); });
}

int ShellTest::answerWindow(const char* name, const std::function<void(QWidget*)>& answer,
                            const std::function<void()>& trigger) {
    WhenShown watcher(QString::fromLatin1(name), answer);
    trigger();
    // A window that never opens would pass a test whose other checks are only what was not sent.
    EXPECT_EQ(watcher.count(), 1) << name << " was not shown exactly once";
    // The count is returned even after a failed expectation, so callers can fold it into their own
    // result.
    return watcher.count();
}

bool ShellTest::followRoute(const WindowRoute& route,
                            const std::function<void(const std::function<void()>&)>& press) {
    const auto last = [&press](const std::function<void()>& pressNow) {
        if (press) {
            press(pressNow);
        } else {
            pressNow();
        }
    };
    // An empty areaButton means a menu-bar route: only the action is triggered, no menu dialog is
    // watched, and the result is always true.
    if (route.areaButton.empty()) {
        last([&] { triggerMenu(route.action.c_str()); });
        return true;
    }
    return followMenus(route, 0, [&] { click(route.areaButton.c_str()); }, last);
}

bool ShellTest::openRouterSheet(const char* areaButton, const char* menu) {
    return followRoute(WindowRoute{"router sheet", areaButton, "", {MenuHop{menu, "routerButton"}}});
}

bool ShellTest::followMenus(const WindowRoute& route, std::size_t hop, const std::function<void()>& open,
                            const std::function<void(const std::function<void()>&)>& press) {
    // route.hops must have more than `hop` entries; nothing here checks it.
    const MenuHop& step = route.hops[hop];
    bool followed = true;
    const int shown = answerWindow(
        step.menu.c_str(),
        [&](QWidget* menu) {
            const auto pressButton = [&] { ClickIn(menu, step.button.c_str()); };
            // With two hops, hop 0's answer recurses, and the open step for hop 1 is the press of
            // hop 0's button. Hop 1 is last, so `press` runs its button, then hop 1 and afterwards
            // hop 0 are left with backButton.
            if (hop + 1 == route.hops.size()) {
                press(pressButton);
            } else {
                followed = followMenus(route, hop + 1, pressButton, press);
            }
            ClickIn(menu, "backButton");
        },
        open);
    // False when this menu or any deeper one was not shown exactly once.
    return followed && shown == 1;
}

void ShellTest::triggerMenu(const char* actionName) { control<QAction>(actionName)->trigger(); }

void ShellTest::click(const char* buttonName) { control<QAbstractButton>(buttonName)->click(); }

void ShellTest::changePassword(const QString& oldPassword, const QString& newPassword,
                               const QString& reentry) {
    const int shown = answerWindow(
        "passwordDialog",
        [&](QWidget* dialog) {
            SetText(dialog, "oldPassword", oldPassword);
            SetText(dialog, "newPassword", newPassword);
            SetText(dialog, "reentryPassword", reentry);
            ClickIn(dialog, "updateButton");
            // A refused input leaves the dialog open.
            if (dialog->isVisible()) ClickIn(dialog, "backButton");
        },
        [this] { triggerMenu("passwordAction"); });
    EXPECT_EQ(shown, 1);
}

QString ShellTest::productTitle() const {
    const auto config = settings::LoadShellConfig(dir.path() / "savedat.ini");
    return QString::fromStdString(platform::cp932ToUtf8Lossy(config.productTitle()));
}

std::vector<std::string> ShellTest::commandsSince(std::size_t skip) const {
    std::vector<std::string> all = commands();
    // skip is clamped, so skipping more commands than were received gives an empty list, not an
    // erase past the end.
    all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(skip, all.size())));
    return all;
}

std::string CommittedReply(const std::string& lanAddress, const char* show) {
    link::Link check;
    check.setRetryCount(1);
    check.setUsesTelnet(true);
    check.loginSettings().deviceName = "KVX-907";
    // Any login result other than 1 counts as no login.
    if (check.WaitForLogin(lanAddress) != 1) return "no login";
    // Cancelling first drops uncommitted changes, so `show` reads only committed values.
    check.SendCommand("savedata cancel\r", 5000, link::kExpectWriteOk);
    check.SendCommand(show, 10000, link::kExpectPrompt);
    std::string reply(check.reply());
    check.TelnetClose();
    return reply;
}

void SetText(QWidget* window, const char* name, const QString& text) {
    auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name));
    // A missing edit fails the test and returns from this helper without setting anything.
    ASSERT_NE(edit, nullptr) << name;
    edit->setText(text);
}

void ClickIn(QWidget* window, const char* name) {
    auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

}  // namespace kvx::testing
