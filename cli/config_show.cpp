// kvxctl config show.
#include <nlohmann/json.hpp>

#include "cli/config_areas.h"
#include "cli/config_commands.h"
#include "cli/device_session.h"
#include "settings/engine/operating_modes.h"
#include "settings/engine/settings_record.h"

namespace kvx::cli {

namespace {

void PrintLines(const std::vector<AreaView>& views, int mode, std::ostream& out) {
    out << "mode = " << settings::ActionModeKeyword(mode) << "\n";
    const settings::SettingsRecord& work = settings::workRecord();
    for (const AreaView& view : views) {
        for (const ConfigField& field : view.fields()) {
            out << view.name() << "." << field.key << " = " << view.valueText(field, work) << "\n";
        }
    }
}

void PrintJson(const std::vector<AreaView>& views, int mode, std::ostream& out) {
    nlohmann::ordered_json json;
    json["mode"] = settings::ActionModeKeyword(mode);
    const settings::SettingsRecord& work = settings::workRecord();
    for (const AreaView& view : views) {
        nlohmann::ordered_json& area = json[view.name()];
        area = nlohmann::ordered_json::object();
        for (const ConfigField& field : view.fields()) area[field.key] = view.valueText(field, work);
    }
    out << json.dump(2) << "\n";
}

}  // namespace

int RunConfigShow(link::Link& link, const ConnectionArgs& connection, const ConfigArgs& args,
                  std::ostream& out, std::ostream& err) {
    if (!OpenSettingsSession(link, connection, args.areas, err)) return kExitNoConnection;

    settings::RunState state;
    const int mode = settings::workRecord().main.actionMode;
    state.sheetMode = mode;
    const auto areas = SelectAreas(args.areas, mode, err);
    if (!areas) {
        EndSettingsSession(link, state, mode, settings::ExitReason::None, err);
        return kExitNoConnection;
    }
    std::vector<AreaView> views;
    for (const settings::AreaEntry* area : *areas)
        views.emplace_back(*area, mode, state.routerActionIsRouter);

    TracingExchange exchange(link, false);
    const bool loaded = LoadAreas(views, mode, exchange, err);
    if (loaded) {
        if (args.json) {
            PrintJson(views, mode, out);
        } else {
            PrintLines(views, mode, out);
        }
    }
    const bool closed = EndSettingsSession(link, state, mode, settings::ExitReason::None, err);
    return loaded && closed ? kExitOk : kExitFailed;
}

}  // namespace kvx::cli
