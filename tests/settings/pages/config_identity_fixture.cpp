/*
 * Checks that a settings window and a kvxctl config set send the same set commands to two separate
 * devices. startDevices starts both devices and marks how many commands each has received so far.
 * switchDevices brings both into a case's mode and moves the marks past that switch. sentBoth runs
 * the window edits and then kvxctl, and returns each device's set commands since its mark.
 * expectSameBytes opens the area's window for the case's mode, applies the edits, presses update,
 * and requires both lists to match.
 */
#include "config_identity_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

#include "settings/areas/all_areas.h"
#include "settings/engine/run_state.h"
#include "settings/pages/page_controls.h"
#include "settings/pages/window_openers.h"

namespace kvx::settings::testing {

namespace {

// Reads, mode selection, saving, timeout enable and exit are dropped, so only set commands are
// compared.
bool IsSession(const std::string& line) {
    return line.starts_with("show ") || line.starts_with("action_mode select ") ||
           line.starts_with("savedata") || line == "timeout enable\\r" || line == "exit\\r";
}

}  // namespace

void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.window << " " << (c.assignments.empty() ? "" : c.assignments.front());
}

void MakeEdit(QDialog& dialog, const UserEdit& edit) {
    QWidget* root = &dialog;
    // A negative page edits on the dialog itself. Otherwise the page is visited and the control is
    // looked up only inside the current tab's widget.
    if (edit.page >= 0) {
        Visit(dialog, edit.page);
        if (auto* tabs = Control<QTabWidget>(dialog, "pageTabs")) root = tabs->currentWidget();
    }
    ASSERT_NE(root, nullptr);
    QWidget& window = *root;
    // The controls are named as the page names them ("ports[2].hlc" -> "ports2.hlc").
    const QByteArray name = PageControls::ObjectName(edit.widget).toLatin1();
    const char* widget = name.constData();
    switch (edit.action) {
        case Action::kType:
            Type(window, widget, edit.text);
            break;
        case Action::kChoose:
            Choose(window, widget, edit.index);
            break;
        case Action::kSelect:
            if (auto* combo = Control<QComboBox>(window, widget)) {
                const int index = combo->findText(edit.text);
                EXPECT_GE(index, 0) << edit.text.toStdString();
                combo->setCurrentIndex(index);
            }
            break;
        case Action::kRadio:
            ClickRadio(window, widget, edit.index);
            break;
        case Action::kCheck:
            if (auto* box = Control<QCheckBox>(window, widget)) box->click();
            break;
        case Action::kClick:
            if (auto* button = Control<QPushButton>(window, widget)) button->click();
            break;
    }
}

Lines ConfigIdentityTest::SetLinesSince(const kvx::testing::SimProcess& device, std::size_t& from) {
    const Lines all = device.receivedCommands();
    // min turns a mark beyond the log into an empty list. Moving the mark to the log's end makes
    // the next call see only newer lines.
    Lines lines(all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end());
    from = all.size();
    const auto start = std::find(lines.begin(), lines.end(), "timeout disable\\r");
    // Everything up to and including the first timeout disable is dropped along with it.
    if (start != lines.end()) lines.erase(lines.begin(), start + 1);
    std::erase_if(lines, IsSession);
    return lines;
}

cli::testing::KvxctlRun ConfigIdentityTest::kvxctl(const Lines& args) {
    // No settle time, and the scripted device's LAN address, go before the caller's arguments.
    Lines all = {"--settle", "0", "--lan", scripted->lanAddress()};
    all.insert(all.end(), args.begin(), args.end());
    return cli::testing::RunKvxctl(dir.path(), all);
}

void ConfigIdentityTest::startDevices() {
    startSim();
    scripted.emplace(Lines{"--no-serial"});
    // Both devices are taken to start in broadband mode, so switchDevices skips a case in that
    // mode.
    deviceMode_ = kModeBroadband;
    windowFrom_ = sim->receivedCommands().size();
    scriptFrom_ = scripted->receivedCommands().size();
}

void ConfigIdentityTest::switchDevices(int mode) {
    if (mode == deviceMode_) return;
    const std::string select = "action_mode select " + std::string(ActionModeKeyword(mode));
    // The window's device is switched directly and the scripted one through kvxctl. Both are
    // saved, and both marks are then moved past these commands.
    sendToDevice(select);
    sendToDevice("savedata");
    ASSERT_EQ(kvxctl({"send", select, "savedata"}).exitCode, 0);
    deviceMode_ = mode;
    windowFrom_ = sim->receivedCommands().size();
    scriptFrom_ = scripted->receivedCommands().size();
}

std::pair<Lines, Lines> ConfigIdentityTest::sentBoth(const Lines& kvxctlArgs,
                                                     const std::function<void()>& editInWindow) {
    editInWindow();
    Lines window = SetLinesSince(*sim, windowFrom_);
    const cli::testing::KvxctlRun run = kvxctl(kvxctlArgs);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return {std::move(window), SetLinesSince(*scripted, scriptFrom_)};
}

void ConfigIdentityTest::expectSameBytes(const WindowCase& c) {
    SCOPED_TRACE(::testing::PrintToString(c));
    switchDevices(c.mode);
    Lines args = {"config", "set"};
    args.insert(args.end(), c.assignments.begin(), c.assignments.end());
    const auto [window, script] = sentBoth(args, [&] {
        // sheetMode is set before opening, so the window works in the case's mode.
        runState().sheetMode = c.mode;
        const AreaEntry* area = FindArea(c.window);
        ASSERT_NE(area, nullptr);
        // The window class depends on both the mode and the router action setting.
        const std::string className = area->plan(c.mode, runState().routerActionIsRouter).className;
        const int shown = openWindow(className.c_str(), SettingsWindows().at(c.window), [&](QDialog& dialog) {
            for (const UserEdit& edit : c.edits) MakeEdit(dialog, edit);
            PressUpdate(dialog);
            EXPECT_FALSE(dialog.isVisible()) << "the window took its values";
        });
        EXPECT_EQ(shown, 1);
    });
    // A nonempty window list keeps two empty lists from passing as equal.
    EXPECT_FALSE(window.empty()) << "the edit changed nothing in the window";
    EXPECT_EQ(script, window);
}

}  // namespace kvx::settings::testing
