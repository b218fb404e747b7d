// kvxctl config table: the table dialogs (static NAT, IP filter, MAC filter, static routes, host names) from
// their shared description (settings/areas/table_dialogs.h), one command per action as the window sends it.
#include <algorithm>
#include <sstream>

#include "cli/commit_outcome.h"
#include "cli/config_areas.h"
#include "cli/config_commands.h"
#include "cli/device_session.h"
#include "cli/settings_session.h"
#include "cli/terminal_text.h"
#include "link/expect_code.h"
#include "settings/areas/record_parts.h"
#include "settings/areas/table_dialogs.h"
#include "settings/areas/table_listing.h"
#include "settings/engine/run_state.h"

namespace kvx::cli {

namespace {

struct TableAction {
    std::string command;  // empty: show the table
};

// The action as the window's buttons take it, checked and formed before the device is reached: "add
// number=N FIELD=VALUE...", "delete N", "clear", or nothing (show the table). nullopt after the message, with
// the exit code in `exitCode` (1 for the window's own input message, 2 for words that name nothing).
std::optional<TableAction> ParseAction(const settings::TableDialog& dialog,
                                       const std::vector<std::string>& words, int& exitCode,
                                       std::ostream& err) {
    exitCode = kExitNoConnection;
    if (words.empty()) return TableAction{};
    const std::string& verb = words.front();
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    settings::TableCommand formed;
    if (verb == "clear" && rest.empty()) return TableAction{settings::TableClearCommand(dialog)};
    if (verb == "delete" && rest.size() == 1) {
        formed = settings::TableDeleteCommand(dialog, rest.front());
    } else if (verb == "add") {
        std::string number;
        settings::TableValues values;
        for (const std::string& assignment : rest) {
            const std::size_t equals = assignment.find('=');
            const std::string name = assignment.substr(0, equals);
            if (equals == std::string::npos ||
                (name != settings::kTableNumberName && settings::FindTableField(dialog, name) == nullptr)) {
                err << "kvxctl: " << QuotedText(assignment) << " is not FIELD=VALUE of the table "
                    << dialog.name << " (kvxctl config fields " << dialog.name << " lists them)\n";
                return std::nullopt;
            }
            if (name == settings::kTableNumberName) {
                number = assignment.substr(equals + 1);
            } else {
                values[name] = assignment.substr(equals + 1);
            }
        }
        formed = settings::TableAddCommand(dialog, number, values);
    } else {
        err << "kvxctl: config table " << dialog.name << " takes add FIELD=VALUE..., delete N or clear\n";
        return std::nullopt;
    }
    if (formed.command) return TableAction{*formed.command};
    const std::string named = dialog.name + "." + formed.field;
    WriteValueRefusals(err, {{formed.message + " (" + named + ")", {named}}});
    exitCode = kExitFailed;
    return std::nullopt;
}

}  // namespace

int RunConfigTable(link::Link& link, const ConnectionArgs& connection, const ConfigArgs& args,
                   std::ostream& out, std::ostream& err) {
    const settings::TableDialog* dialog = settings::FindTableDialog(args.table);
    if (dialog == nullptr) {
        err << "kvxctl: no table " << QuotedText(args.table)
            << " (nat, ipfilter, macfilter, routing, host)\n";
        return kExitNoConnection;
    }
    if (!args.ensure.empty()) {
        if (!args.tableAction.empty() || args.commit) {
            err << "kvxctl: --ensure takes no action and commits itself (no --commit)\n";
            return kExitNoConnection;
        }
        return RunConfigTableEnsure(link, connection, args, *dialog, out, err);
    }
    int refused = kExitNoConnection;
    const std::optional<TableAction> action = ParseAction(*dialog, args.tableAction, refused, err);
    if (!action) return refused;

    if (!OpenSettingsSession(link, connection, {}, err, args.report)) return kExitNoConnection;
    const int mode = settings::workRecord().main.actionMode;
    settings::RunState state;
    const auto logOut = [&](int exitCode) { return LogOut(link, mode, exitCode, err); };

    TracingExchange exchange(link, args.dryRun && !action->command.empty());
    if (action->command.empty()) {
        const std::string show = settings::TableShowCommand(*dialog);
        if (exchange.send(show, settings::kPageTimeoutMs, link::kExpectPrompt) != 1) {
            err << "kvxctl: リードエラー\n"
                << "kvxctl: " << exchange.lastFailure() << "\n";
            return logOut(kExitFailed);
        }
        const std::string text = settings::TableListingText(exchange.reply(), show);
        out << TerminalText(text, LineEnds::kKept) << (text.empty() || text.ends_with('\n') ? "" : "\n");
        if (args.report) {
            auto& entries = args.report->field("entries") = nlohmann::ordered_json::array();
            std::istringstream lines(text);
            for (std::string line; std::getline(lines, line);) entries.push_back(line);
        }
        return logOut(kExitOk);
    }

    // The window's one command, counted as a change; committed only when asked (the window commits at the
    // program's end), and then without what earlier runs left uncommitted.
    if (args.commit && !args.dryRun && !args.keepPending && !RevertPendingChanges(link, err))
        return logOut(kExitFailed);
    if (exchange.send(action->command, settings::kPageTimeoutMs, link::kExpectPrompt) != 1) {
        out << PrintableCommand(action->command) << "\n";
        err << "kvxctl: ライトエラー\n"
            << "kvxctl: " << exchange.lastFailure() << "\n";
        return logOut(kExitFailed);
    }
    settings::CountStoreResult(1, state);
    std::vector<std::string> commands = {action->command};
    if (args.commit) {
        for (std::string& command : CommitCommands(state, mode)) commands.push_back(std::move(command));
    }
    for (const std::string& command : commands) out << PrintableCommand(command) << "\n";
    if (args.report) {
        ReportCommands(*args.report, commands, args.dryRun);
        args.report->field("committed") = false;
    }
    if (args.dryRun) return logOut(kExitOk);
    if (!args.commit) {
        // The change waits in the working configuration, where the revert of the next run that commits takes
        // it back; a run that only reads leaves it.
        err << "kvxctl: not committed: the next config set, config apply, or config table with --commit or "
               "--ensure reverts it; add --commit\n";
        return logOut(kExitOk);
    }
    // One action has nothing to read back by: a commit whose answer never came stays unconfirmed.
    settings::CloseResult closed;
    const CommitRun commitRun{connection, {}, std::nullopt, false};
    return CommitAndSettle(link, commitRun, state, mode, args.report, err, closed) ? kExitOk : kExitFailed;
}

}  // namespace kvx::cli
