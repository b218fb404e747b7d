// kvxctl config fields: what each field of an area, and each add field of a table, takes. Needs no device.
#include <algorithm>
#include <map>

#include "cli/config_areas.h"
#include "cli/config_commands.h"
#include "cli/device_session.h"
#include "cli/terminal_text.h"
#include "settings/areas/all_areas.h"
#include "settings/areas/table_dialogs.h"
#include "settings/engine/operating_modes.h"

namespace kvx::cli {

namespace {

// Each field once, in the order of its first mode, with what it takes and the modes using it.
void ListArea(const settings::AreaEntry& area, std::ostream& out) {
    // Listed holds a field's description as first seen and its modes as comma-separated keywords.
    struct Listed {
        std::string takes;
        std::string modes;
    };
    // Keeps each key in first-seen order, because iterating the std::map alone would print the
    // keys sorted.
    std::vector<std::string> order;
    std::map<std::string, Listed> listed;
    // Modes are visited from 0 upward, skipping those the area is not used in.
    for (int mode = 0; mode < settings::kActionModeCount; ++mode) {
        if (!area.modes.has(mode)) continue;
        const AreaView view(area, mode, 0);
        for (const ConfigField& field : view.fields()) {
            // try_emplace keeps the description from the first mode that lists the field; later
            // modes only append their keyword. A field seen in modes 0 and 2 ends as "[k0,k2]",
            // where k0 and k2 are those modes' keywords.
            auto [at, added] = listed.try_emplace(field.key, Listed{view.describe(field), {}});
            if (added) order.push_back(field.key);
            if (!at->second.modes.empty()) at->second.modes += ",";
            at->second.modes += settings::ActionModeKeyword(mode);
        }
    }
    // Each key in order was inserted into listed above, so listed[key] never adds an entry here.
    for (const std::string& key : order) {
        out << area.name << "." << key << "  " << listed[key].takes << "  [" << listed[key].modes << "]\n";
    }
}

// A field's input kind as text. For kChoice the choices are joined with "|", so a, b and c give
// "a|b|c".
std::string Takes(const settings::TableField& field) {
    std::string takes;
    switch (field.kind) {
        case settings::TableFieldKind::kAddress:
            takes = "address";
            break;
        case settings::TableFieldKind::kAddressOrAny:
            takes = "address or *";
            break;
        case settings::TableFieldKind::kNetwork:
            takes = "address, optionally /bits";
            break;
        case settings::TableFieldKind::kNetworkOrAny:
            takes = "address, optionally /bits, or *";
            break;
        case settings::TableFieldKind::kPort:
            takes = "port: a service name of the protocol, * or digits";
            break;
        case settings::TableFieldKind::kChoice:
            for (const std::string& choice : field.choices) takes += (takes.empty() ? "" : "|") + choice;
            break;
        case settings::TableFieldKind::kMacAddress:
            takes = "MAC address xx-xx-xx-xx-xx-xx";
            break;
        case settings::TableFieldKind::kHostName:
            takes = "host name";
            break;
    }
    // A limit of 0 or less adds nothing. A limit of 32 appends ", at most 32 bytes".
    if (field.limit > 0) takes += ", at most " + std::to_string(field.limit) + " bytes";
    return takes;
}

// The add fields in the window's input row, the number first.
void ListTable(const settings::TableDialog& table, std::ostream& out) {
    // The entry number comes first, as in the window's row: 1 up to the dialog's maxNumber.
    out << table.name << "." << settings::kTableNumberName << "  number 1-" << table.maxNumber << "\n";
    for (const settings::TableField& field : table.fields) {
        out << table.name << "." << field.name << "  " << Takes(field) << "\n";
    }
}

}  // namespace

// Every name is checked before anything is printed, so each unknown name gets its own message and
// out stays empty. The run then exits with kExitNoConnection.
int RunConfigFields(const ConfigArgs& args, std::ostream& out, std::ostream& err) {
    bool known = true;
    for (const std::string& name : args.areas) {
        if (settings::FindArea(name) != nullptr || settings::FindTableDialog(name) != nullptr) continue;
        err << "kvxctl: no settings area or table " << QuotedText(name) << "\n";
        known = false;
    }
    if (!known) return kExitNoConnection;
    // With no names, the output is the mode line, then every area, then every table.
    if (args.areas.empty()) {
        out << "mode  " << ModeKeywords() << "\n";
        for (const settings::AreaEntry& area : settings::AllAreas()) ListArea(area, out);
        for (const settings::TableDialog& table : settings::TableDialogs()) ListTable(table, out);
        return kExitOk;
    }
    // A name that matches both an area and a table lists both. A name given twice is listed twice.
    for (const std::string& name : args.areas) {
        if (const settings::AreaEntry* area = settings::FindArea(name)) ListArea(*area, out);
        if (const settings::TableDialog* table = settings::FindTableDialog(name)) ListTable(*table, out);
    }
    return kExitOk;
}

}  // namespace kvx::cli
