// Byte identity between a settings window and kvxctl config: two simulated devices start alike; the window
// edits one over the serial link, kvxctl the other over telnet, both devices switched to the window's
// operating mode first. After each edit the set commands each device logged are compared byte for byte;
// both devices then hold the same values again, so the next edit starts alike too.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "port_windows_fixture.h"
#include "settings/engine/operating_modes.h"
#include "tests/cli/kvxctl_process.h"
#include "tests/platform/temp_dir.h"

namespace kvx::settings::testing {

using Lines = std::vector<std::string>;

enum class Action { kType, kChoose, kSelect, kRadio, kCheck, kClick };

// One thing the user does in the window; page -1 for a dialog (no tabs).
struct UserEdit {
    int page;
    const char* widget;  // the plan's widget name ("ports[2].hlc")
    Action action;
    QString text;   // kType; kSelect: the combo item's text
    int index = 0;  // kChoose, kRadio
};

struct WindowCase {
    const char* window;  // the menus' name of the window, the registry's name of its area
    int mode;
    std::vector<UserEdit> edits;
    Lines assignments;  // kvxctl config set, or config table when `window` is a table
};

void PrintTo(const WindowCase& c, std::ostream* out);

// The edit on its page (controls of one name may sit on several pages of a sheet), or in the dialog.
void MakeEdit(QDialog& dialog, const UserEdit& edit);

class ConfigIdentityTest : public SheetTest {
  protected:
    // Both devices, alike, in the broadband mode.
    void startDevices();
    // Both devices into `mode` (committed), as devices a user switched before editing.
    void switchDevices(int mode);

    cli::testing::KvxctlRun kvxctl(const Lines& args);

    // The edit in the window, then kvxctl with `kvxctlArgs`: the set commands each device received.
    std::pair<Lines, Lines> sentBoth(const Lines& kvxctlArgs, const std::function<void()>& editInWindow);

    // The case's edits in its window (opened as the menus open it) and OK, beside config set of its
    // assignments: both sent something, and the same.
    void expectSameBytes(const WindowCase& c);

    platform::testing::TempDir dir;
    std::optional<kvx::testing::SimProcess> scripted;

  private:
    // The lines a device received since `from`, without the start-up and the session's own commands.
    static Lines SetLinesSince(const kvx::testing::SimProcess& device, std::size_t& from);

    int deviceMode_ = kModeBroadband;
    std::size_t windowFrom_ = 0;
    std::size_t scriptFrom_ = 0;
};

}  // namespace kvx::settings::testing
