// kvxctl config show.
#include <nlohmann/json.hpp>

#include "cli/config_areas.h"
#include "cli/config_commands.h"
#include "cli/device_session.h"
#include "cli/terminal_text.h"
#include "settings/areas/record_parts.h"
#include "settings/engine/operating_modes.h"

namespace kvx::cli {

namespace {

// What the device did not report is no value: "(not reported)" in the lines, null in JSON.
constexpr const char* kNotReported = "(not reported)";

// Fields are looked up as "area.field", the same key form that the lines print.
bool Unreported(const UnreportedFields& unreported, const AreaView& view, const ConfigField& field) {
    return unreported.contains(view.name() + "." + field.key);
}

// Line ends in values are escaped, so each field stays on one "area.field = value" line after the
// "mode = …" line.
void PrintLines(const std::vector<AreaView>& views, int mode, const UnreportedFields& unreported,
                std::ostream& out) {
    out << "mode = " << settings::ActionModeKeyword(mode) << "\n";
    const settings::SettingsRecord& work = settings::workRecord();
    for (const AreaView& view : views) {
        for (const ConfigField& field : view.fields()) {
            out << view.name() << "." << field.key << " = "
                << (Unreported(unreported, view, field) ? std::string(kNotReported)
                                                         : TerminalText(view.valueText(field, work), LineEnds::kEscaped))
                << "\n";
        }
    }
}

// ordered_json keeps insertion order: "mode" first, then the areas in the order of views, each
// holding its fields in view order.
nlohmann::ordered_json SettingsJson(const std::vector<AreaView>& views, int mode,
                                    const UnreportedFields& unreported) {
    nlohmann::ordered_json json;
    json["mode"] = settings::ActionModeKeyword(mode);
    const settings::SettingsRecord& work = settings::workRecord();
    for (const AreaView& view : views) {
        nlohmann::ordered_json& area = json[view.name()];
        // An area with no fields still appears as {} rather than null.
        area = nlohmann::ordered_json::object();
        for (const ConfigField& field : view.fields()) {
            if (Unreported(unreported, view, field)) {
                area[field.key] = nullptr;
            } else {
                area[field.key] = view.valueText(field, work);
            }
        }
    }
    return json;
}

}  // namespace

// The mode comes from the work record read at start-up. The same mode picks the areas, builds the
// views and is named in the output.
int RunConfigShow(link::Link& link, const ConnectionArgs& connection, const ConfigArgs& args,
                  std::ostream& out, std::ostream& err) {
    if (!OpenSettingsSession(link, connection, args.areas, err, args.report)) return kExitNoConnection;

    settings::RunState state;
    const int mode = settings::workRecord().main.actionMode;
    state.sheetMode = mode;
    const auto areas = SelectAreas(args.areas, mode, err);
    // A failed area selection still ends the session before returning kExitNoConnection.
    if (!areas) {
        EndSettingsSession(link, state, mode, settings::ExitReason::None, err);
        return kExitNoConnection;
    }
    std::vector<AreaView> views;
    for (const settings::AreaEntry* area : *areas)
        views.emplace_back(*area, mode, state.routerActionIsRouter);

    TracingExchange exchange(link, false);
    UnreportedFields unreported;
    const bool loaded = LoadAreas(views, mode, exchange, err, &unreported);
    if (loaded) {
        // The JSON is built even for line output, because the report takes it as "settings".
        const nlohmann::ordered_json settings = SettingsJson(views, mode, unreported);
        if (args.json) {
            out << settings.dump(2) << "\n";
        } else {
            PrintLines(views, mode, unreported, out);
        }
        if (args.report) args.report->field("settings") = settings;
    }
    // The session is closed whether or not the loads succeeded. The run returns kExitFailed if
    // either the loads or the close fail.
    const bool closed = EndSettingsSession(link, state, mode, settings::ExitReason::None, err);
    return loaded && closed ? kExitOk : kExitFailed;
}

}  // namespace kvx::cli
