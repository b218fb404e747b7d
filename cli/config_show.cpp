// kvxctl config show and config fields.
#include <map>
#include <nlohmann/json.hpp>

#include "cli/config_areas.h"
#include "cli/config_commands.h"
#include "cli/device_session.h"
#include "settings/areas/all_areas.h"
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
    std::string error;
    const auto plan = MakeSettingsPlan(connection, error);
    if (!plan) {
        err << "kvxctl: " << error << "\n";
        return kExitNoConnection;
    }
    if (!AreasExist(args.areas, err)) return kExitNoConnection;
    if (!StartSettingsSession(link, *plan, err)) return kExitNoConnection;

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

int RunConfigFields(const ConfigArgs& args, std::ostream& out, std::ostream& err) {
    if (!AreasExist(args.areas, err)) return kExitNoConnection;
    if (args.areas.empty()) out << "mode  " << ModeKeywords() << "\n";
    for (const settings::AreaEntry& area : settings::AllAreas()) {
        if (!args.areas.empty() &&
            std::find(args.areas.begin(), args.areas.end(), area.name) == args.areas.end())
            continue;
        // Each field once, in the order of its first mode, with what it takes and the modes using it.
        struct Listed {
            std::string takes;
            std::string modes;
        };
        std::vector<std::string> order;
        std::map<std::string, Listed> listed;
        for (int mode = 0; mode < settings::kActionModeCount; ++mode) {
            if (!area.modes.has(mode)) continue;
            const AreaView view(area, mode, 0);
            for (const ConfigField& field : view.fields()) {
                auto [at, added] = listed.try_emplace(field.key, Listed{view.describe(field), {}});
                if (added) order.push_back(field.key);
                if (!at->second.modes.empty()) at->second.modes += ",";
                at->second.modes += settings::ActionModeKeyword(mode);
            }
        }
        for (const std::string& key : order) {
            out << area.name << "." << key << "  " << listed[key].takes << "  [" << listed[key].modes
                << "]\n";
        }
    }
    return kExitOk;
}

}  // namespace kvx::cli
