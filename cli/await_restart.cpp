/*
 * Repeats a start-up try until it returns a version, the deadline passes or the link is
 * interrupted. One deadline bounds both the pauses between tries and every wait inside a try.
 * AwaitRestartReported wraps this with progress lines on err and the outcome in the report.
 */
#include "cli/await_restart.h"

#include <algorithm>

#include "cli/device_session.h"
#include "cli/terminal_text.h"
#include "platform/deadline.h"

namespace kvx::cli {

std::optional<std::string> AwaitRestart(link::Link& link, const StartupTry& tryStartup, std::chrono::seconds limit) {
    constexpr std::chrono::milliseconds kBetweenTries{500};
    const platform::Deadline deadline(limit);
    // No try outlasts the limit: its waits end there, as with a device that stays silent.
    link.setWaitLimit(deadline.when());
    // Clears the link's wait limit on every return path, so later exchanges on the link are not
    // cut short by this deadline.
    struct ClearLimit {
        link::Link& link;
        ~ClearLimit() { link.setWaitLimit(std::nullopt); }
    } clear{link};
    for (;;) {
        // A try comes before the deadline check, so even a limit that has already passed gets one
        // try.
        if (auto version = tryStartup()) return version;
        if (deadline.expired() || link.interrupted()) return std::nullopt;
        // Pauses for 500 ms, or for less when less time remains: with 200 ms left it pauses 200
        // ms, tries once more and then returns.
        link.pauseFor(std::min(kBetweenTries, deadline.remaining()));
    }
}

CLI::Option* AddAwaitRestartOption(CLI::App& command, std::string& seconds) {
    return command
        .add_flag("--await-restart{" + std::to_string(kDefaultAwaitRestartSeconds) + "}", seconds,
                  "after \"savedata restart\" wait until the device answers again (default 180 s; "
                  "--await-restart=SECONDS), identify it and read its version; exit 1 when it does not come back")
        ->check(CLI::Range(1, 86400));
}

int AwaitRestartReported(link::Link& link, const StartupTry& tryStartup, int seconds, RunReport& report,
                         std::ostream& err) {
    const std::chrono::seconds limit(seconds);
    err << "waiting up to " << seconds << " s for the device to come back\n";
    const auto version = AwaitRestart(link, tryStartup, limit);
    if (!version) {
        report.fail(err, "the device did not come back within " + std::to_string(seconds) + " s after its restart");
        return kExitFailed;
    }
    // The version is escaped for the terminal; the report keeps the raw text.
    err << "the device is back: " << TerminalText(*version, LineEnds::kEscaped) << "\n";
    report.field("version") = *version;
    return kExitOk;
}

}  // namespace kvx::cli
