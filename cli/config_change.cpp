// kvxctl config set and config apply: the values named, checked by the pages, stored by the areas' tables
// and committed (or, after a failed store, reverted) as the settings utility's close does.
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/await_restart.h"
#include "cli/commit_outcome.h"
#include "cli/config_areas.h"
#include "cli/config_commands.h"
#include "cli/device_session.h"
#include "cli/input_file.h"
#include "cli/settings_session.h"
#include "cli/terminal_text.h"
#include "settings/areas/all_areas.h"
#include "settings/areas/record_parts.h"
#include "settings/areas/secret_fields.h"
#include "settings/engine/load_store.h"
#include "settings/engine/operating_modes.h"
#include "settings/engine/page_plan.h"

namespace kvx::cli {

namespace {

// What a report's diff shows as a secret's new value.
constexpr std::string_view kSecretChanged = "(secret changed)";

// What the command line or the file asks for: the operating mode, and values by area and field.
struct Change {
    std::optional<int> mode;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> values;  // area -> field, value
    bool onlyEditable = false;  // apply: fields no page edits are left as they are
};

std::vector<std::string> AreaNames(const Change& change) {
    std::vector<std::string> names;
    for (const auto& [area, values] : change.values) names.push_back(area);
    return names;
}

bool SetMode(Change& change, const std::string& keyword, std::ostream& err) {
    change.mode = ModeOfKeyword(keyword);
    if (change.mode) return true;
    err << "kvxctl: mode takes " << ModeKeywords() << ", not " << QuotedText(keyword) << "\n";
    return false;
}

// A malformed assignment as a message quotes it: its name (the text before "=", or before a space, TAB or
// colon written in its place), never the value it may carry, which can be a password.
std::string QuotedAssignmentName(const std::string& assignment) {
    std::size_t end = assignment.find('=');
    if (end == std::string::npos) end = assignment.find_first_of(" \t:");
    if (end == std::string::npos) return QuotedText(assignment);
    return QuotedText(assignment.substr(0, end)) + " (its value not shown)";
}

std::optional<Change> ParseAssignments(const std::vector<std::string>& assignments, std::ostream& err) {
    Change change;
    for (const std::string& assignment : assignments) {
        const std::size_t equals = assignment.find('=');
        const std::string name = assignment.substr(0, equals);
        if (equals == std::string::npos) {
            err << "kvxctl: " << QuotedAssignmentName(assignment) << " is not AREA.FIELD=VALUE\n";
            return std::nullopt;
        }
        const std::string value = assignment.substr(equals + 1);
        if (name == "mode") {
            if (!SetMode(change, value, err)) return std::nullopt;
            continue;
        }
        const std::size_t dot = name.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) {
            err << "kvxctl: " << QuotedAssignmentName(assignment) << " is not AREA.FIELD=VALUE\n";
            return std::nullopt;
        }
        // The mask is what show prints for a secret, never a password: taken as one, nothing would be set.
        if (value == kHiddenValue && IsSecretFieldName(name.substr(0, dot), name.substr(dot + 1))) {
            err << "kvxctl: " << TerminalText(name, LineEnds::kEscaped) << ": \"" << value
                << "\" is the mask config show prints for a secret; it cannot be stored as a password\n";
            return std::nullopt;
        }
        change.values[name.substr(0, dot)].emplace_back(name.substr(dot + 1), value);
    }
    return change;
}

std::optional<Change> ReadChangeFile(const std::filesystem::path& path, std::ostream& err) {
    const std::optional<nlohmann::json> read = ReadJsonInputFile(path, err);
    if (!read) return std::nullopt;
    const nlohmann::json& json = *read;
    const auto malformed = [&](const std::string& what) { return RefuseInputFile(err, path, what); };
    if (!json.is_object()) return malformed("not a JSON object of areas");
    Change change;
    change.onlyEditable = true;
    for (const auto& [name, area] : json.items()) {
        if (name == "mode") {
            if (!area.is_string()) return malformed("mode is not a text");
            if (!SetMode(change, area.get<std::string>(), err)) return std::nullopt;
            continue;
        }
        if (!area.is_object()) return malformed(QuotedText(name) + " is not an object of fields");
        auto& values = change.values[name];
        for (const auto& [key, value] : area.items()) {
            // null: a value the device did not report when the file was made; nothing to set.
            if (value.is_null()) continue;
            if (!value.is_string()) return malformed(QuotedText(name + "." + key) + " is not a text");
            values.emplace_back(key, value.get<std::string>());
        }
    }
    return change;
}

// Stores each area as its window's OK does, in order; the result of the first store that failed (0), else 1.
int StoreAreas(const std::vector<const AreaView*>& views, int mode, TracingExchange& exchange,
               settings::RunState& state) {
    for (const AreaView* view : views) {
        const int result = settings::StoreArea(view->entry(), mode, exchange, state);
        if (result == 0) return 0;
        settings::CountStoreResult(result, state);
    }
    return 1;
}

void PrintCommands(const std::vector<std::string>& commands, std::ostream& out) {
    for (const std::string& command : commands) out << PrintableCommand(command) << "\n";
}

// What a run set, to be read back after the device restarted: each field with the value the window shows for
// it (a password's too, which is only compared, never printed), and the operating mode.
struct SetValue {
    const AreaView* view;
    const ConfigField* field;
    std::string expected;
};
struct ReadBack {
    std::vector<SetValue> values;
    int mode = 0;
};

// The fields the device does not hold as they were set ("router.router-name"), read with the areas' loads on
// the session just started; nullopt when the loads failed.
std::optional<std::vector<std::string>> Mismatches(const ReadBack& readBack, TracingExchange& exchange,
                                                   std::ostream& quiet) {
    std::vector<AreaView> views;
    for (const SetValue& value : readBack.values) {
        if (std::none_of(views.begin(), views.end(),
                         [&](const AreaView& view) { return view.name() == value.view->name(); }))
            views.push_back(*value.view);
    }
    UnreportedFields unreported;
    if (!LoadAreas(views, readBack.mode, exchange, quiet, &unreported)) return std::nullopt;
    std::vector<std::string> differing;
    if (settings::deviceRecord().main.actionMode != readBack.mode) differing.push_back("mode");
    for (const SetValue& value : readBack.values) {
        const std::string name = value.view->name() + "." + value.field->key;
        if (unreported.contains(name) ||
            value.view->valueText(*value.field, settings::deviceRecord()) != value.expected)
            differing.push_back(name);
    }
    return differing;
}

// After a restarting commit: the device reached again through the settings start-up, its version read, and
// (with `readBack`) every field the run set read back and compared. "verified" says whether all held.
int AwaitSettingsRestart(link::Link& link, const ConnectionArgs& connection, int seconds,
                         const ReadBack* readBack, RunReport& report, std::ostream& err) {
    std::string error;
    const auto plan = MakeSettingsPlan(connection, error);
    std::optional<std::vector<std::string>> differing;
    const StartupTry tryStartup = [&]() -> std::optional<std::string> {
        std::ostringstream quiet;  // each try's failure is expected while the device is down
        std::string firmware;
        if (!plan || !StartSettingsSession(link, *plan, quiet, &firmware)) return std::nullopt;
        if (readBack) {
            TracingExchange reads(link, false);
            differing = Mismatches(*readBack, reads, quiet);
        }
        settings::RunState clean;
        if (!EndSettingsSession(link, clean, settings::workRecord().main.actionMode, settings::ExitReason::None,
                                quiet))
            return std::nullopt;
        return firmware;
    };
    const int back = AwaitRestartReported(link, tryStartup, seconds, report, err);
    if (back != kExitOk || !readBack) return back;
    if (!differing) {
        report.fail(err, "the settings could not be read back after the restart");
        return kExitFailed;
    }
    for (const std::string& name : *differing)
        err << "kvxctl: " << name
            << ": the device holds another value than the one set, read back after its restart (the run kept the "
               "device locked throughout: another tool may have changed it)\n";
    if (!differing->empty()) {
        report.noteReason("read back after the restart, the device holds other values than those set: " + [&] {
            std::string names;
            for (const std::string& name : *differing) names += (names.empty() ? "" : ", ") + name;
            return names;
        }());
        return kExitFailed;
    }
    report.field("verified") = true;
    return kExitOk;
}

int ApplyChange(link::Link& link, const ConnectionArgs& connection, const Change& change, const ConfigArgs& args,
                std::ostream& out, std::ostream& err) {
    const bool dryRun = args.dryRun;
    RunReport plain(false, out);
    RunReport& report = args.report ? *args.report : plain;
    report.field("diff") = {{"before", nlohmann::ordered_json::object()}, {"after", nlohmann::ordered_json::object()}};
    report.field("committed") = false;
    report.field("restart") = false;
    report.field("restarted") = false;
    report.field("verified") = false;
    report.field("version") = "";
    report.field("would_send") = nlohmann::ordered_json::array();
    const std::vector<std::string> names = AreaNames(change);
    if (!OpenSettingsSession(link, connection, names, err, args.report)) return kExitNoConnection;

    // The fields of the mode the device is to run in: a mode change in the same call brings its areas.
    const int deviceMode = settings::deviceRecord().main.actionMode;
    const int mode = change.mode.value_or(deviceMode);
    settings::RunState state;
    state.sheetMode = mode;
    const auto logOut = [&](int exitCode) { return LogOut(link, deviceMode, exitCode, err); };

    std::vector<AreaView> views;
    if (!names.empty()) {
        const auto areas = SelectAreas(names, mode, err);
        if (!areas) return logOut(kExitNoConnection);
        for (const settings::AreaEntry* area : *areas)
            views.emplace_back(*area, mode, state.routerActionIsRouter);
    }
    bool known = true;
    for (const AreaView& view : views) {
        for (const auto& [key, value] : change.values.at(view.name())) {
            if (view.find(key) != nullptr) continue;
            err << "kvxctl: the area \"" << view.name() << "\" has no field " << QuotedText(key)
                << " in the operating mode " << settings::ActionModeKeyword(mode) << "\n";
            known = false;
        }
    }
    if (!known) return logOut(kExitNoConnection);

    // The run commits its own changes only: what an interrupted earlier run left uncommitted goes first, and
    // the values are read without it.
    if (!dryRun && !args.keepPending && !RevertPendingChanges(link, err)) return logOut(kExitFailed);

    TracingExchange reads(link, false);
    UnreportedFields unreported;
    if (!LoadAreas(views, mode, reads, err, &unreported)) return logOut(kExitFailed);

    // The values that differ from what the device holds, through the pages that edit them.
    settings::SettingsRecord& work = settings::workRecord();
    // Only the areas given a new value are stored, as only a window whose OK was pressed stores.
    std::vector<ValueRefusal> refusals;
    std::vector<const AreaView*> changed;
    nlohmann::ordered_json before = nlohmann::ordered_json::object(), after = nlohmann::ordered_json::object();
    ReadBack readBack;
    readBack.mode = mode;
    for (const AreaView& view : views) {
        std::vector<FieldValue> values;
        for (const auto& [key, text] : change.values.at(view.name())) {
            const ConfigField* field = view.find(key);
            if (change.onlyEditable && view.stepOf(*field) == nullptr) continue;
            const std::string name = view.name() + "." + key;
            const std::string held = view.valueText(*field, work);
            // A value the device did not report is sent whatever it is: the device may hold anything there.
            const bool unknown = unreported.contains(name);
            if (held == text && !unknown) continue;
            values.push_back({field, text});
            readBack.values.push_back({&view, field, {}});
            if (unknown) state.unknownOnDevice.push_back(field->field.name());
            // A secret's values never reach the report; its change is still told.
            const bool secret = view.isSecret(*field);
            before[name] = unknown ? nlohmann::ordered_json(nullptr)
                                   : nlohmann::ordered_json(secret ? std::string(kHiddenValue) : held);
            after[name] = secret ? std::string(kSecretChanged) : text;
        }
        if (!values.empty()) changed.push_back(&view);
        for (ValueRefusal& refusal : view.stageValues(values, work)) refusals.push_back(std::move(refusal));
    }
    if (mode != deviceMode) {
        before["mode"] = settings::ActionModeKeyword(deviceMode);
        after["mode"] = settings::ActionModeKeyword(mode);
    }
    report.field("diff") = {{"before", before}, {"after", after}};
    // What each set field is to read as once stored: the page's own rendering of the staged value.
    for (SetValue& value : readBack.values) value.expected = value.view->valueText(*value.field, work);
    if (!refusals.empty()) {
        WriteValueRefusals(err, refusals);
        return logOut(kExitFailed);
    }

    TracingExchange writes(link, dryRun);
    if (StoreAreas(changed, mode, writes, state) == 0) {
        PrintCommands(writes.commands(), out);
        ReportCommands(report, writes.commands(), dryRun);
        err << "kvxctl: ライトエラー\n";
        if (writes.lastFailed()) {
            err << "kvxctl: " << writes.lastFailure() << "\n";
        } else {
            err << "kvxctl: a set command could not be formed (too long for the device's command line)\n";
        }
        if (dryRun || writes.commands().empty()) return logOut(kExitFailed);
        // What did reach the device is taken back, as the window's revert does.
        RevertFailedChange(link, state, mode, args.keepPending, err, &report);
        return kExitFailed;
    }
    if (mode != deviceMode) {
        // As the main dialog's mode choice does: sent with the commit, which then restarts the device.
        work.main.actionMode = static_cast<std::uint8_t>(mode);
        settings::CountStoreResult(1, state);
        ++state.restartCount;
    }

    std::vector<std::string> commands = writes.commands();
    // Whether the commit (sent, or with --dry-run the one that would be) restarts the device, as a fact of
    // its own: the command texts are masked where a secret stands, so they are no place to read it from.
    report.field("restart") = state.settingsChanged != 0 && state.restartCount > 0;
    for (std::string& command : CommitCommands(state, mode)) commands.push_back(std::move(command));
    PrintCommands(commands, out);
    ReportCommands(report, commands, dryRun);
    if (dryRun) report.setChanged(!commands.empty());
    if (dryRun || state.settingsChanged == 0) return logOut(kExitOk);
    // A commit whose answer never came is settled by reading back what the run set.
    const ChangeCheck holdsChange = [&](TracingExchange& reads) -> std::optional<bool> {
        std::ostringstream quiet;
        const auto differing = Mismatches(readBack, reads, quiet);
        if (!differing) return std::nullopt;
        return differing->empty();
    };
    settings::CloseResult closed;
    const CommitRun commit{connection, holdsChange, args.awaitRestartSeconds};
    if (!CommitAndSettle(link, commit, state, mode, &report, err, closed)) return kExitFailed;
    return closed.restarting && args.awaitRestartSeconds
               ? AwaitSettingsRestart(link, connection, *args.awaitRestartSeconds,
                                      args.noVerify ? nullptr : &readBack, report, err)
               : kExitOk;
}

}  // namespace

int RunConfigSet(link::Link& link, const ConnectionArgs& connection, const ConfigArgs& args,
                 std::ostream& out, std::ostream& err) {
    const auto change = ParseAssignments(args.assignments, err);
    if (!change) return kExitNoConnection;
    return ApplyChange(link, connection, *change, args, out, err);
}

int RunConfigApply(link::Link& link, const ConnectionArgs& connection, const ConfigArgs& args,
                   std::ostream& out, std::ostream& err) {
    const auto change = ReadChangeFile(args.file, err);
    if (!change) return kExitNoConnection;
    return ApplyChange(link, connection, *change, args, out, err);
}

}  // namespace kvx::cli
