/*
 * Links the command line to the settings registry: it maps mode keywords to mode numbers, tells
 * whether an assignment sets a secret field, checks that named areas exist and are used in a mode,
 * opens a settings session, and loads the views' areas from the device. LoadAreas installs an
 * UnreportedWatch for the length of a load, and the watch's listener reads the view pointer that
 * LoadAreas moves from view to view, so each warning about a missing key names the area being
 * loaded. Errors go to the given stream, one prefixed line each, and every function reports
 * failure through its return value.
 */
#include "cli/config_areas.h"

#include <algorithm>

#include "cli/terminal_text.h"
#include "settings/areas/all_areas.h"
#include "settings/areas/secret_fields.h"
#include "settings/engine/load_store.h"
#include "settings/engine/operating_modes.h"

namespace kvx::cli {

std::optional<int> ModeOfKeyword(std::string_view keyword) {
    // Modes are tried in number order; the first whose keyword matches is returned, otherwise
    // nullopt.
    for (int mode = 0; mode < settings::kActionModeCount; ++mode) {
        if (settings::ActionModeKeyword(mode) == keyword) return mode;
    }
    return std::nullopt;
}

std::string ModeKeywords() {
    std::string words;
    for (int mode = 0; mode < settings::kActionModeCount; ++mode) {
        // Keywords are joined with "|" in mode order.
        if (!words.empty()) words += '|';
        words += settings::ActionModeKeyword(mode);
    }
    return words;
}

bool IsSecretFieldName(std::string_view area, std::string_view key) {
    const settings::AreaEntry* entry = settings::FindArea(area);
    // An unknown area has no secret fields.
    if (entry == nullptr) return false;
    const std::vector<std::string> secrets = settings::SecretFieldKeys(entry->table());
    return std::find(secrets.begin(), secrets.end(), key) != secrets.end();
}

bool AssignsSecret(std::string_view assignment) {
    // The name is the text before the first '='; with no '=', it is the whole assignment, and the
    // size test below refuses it.
    const std::string_view name = assignment.substr(0, assignment.find('='));
    const std::size_t dot = name.find('.');
    // The mask config show prints is no secret (and set refuses it).
    return dot != std::string_view::npos && name.size() < assignment.size() &&
           assignment.substr(name.size() + 1) != kHiddenValue &&
           IsSecretFieldName(name.substr(0, dot), name.substr(dot + 1));
}

bool AreasExist(const std::vector<std::string>& names, std::ostream& err) {
    // Every name is checked and each missing one reported; the loop does not stop at the first.
    bool all = true;
    for (const std::string& name : names) {
        if (settings::FindArea(name) != nullptr) continue;
        err << "kvxctl: no settings area " << QuotedText(name) << " (kvxctl config fields lists them)\n";
        all = false;
    }
    return all;
}

bool OpenSettingsSession(link::Link& link, const ConnectionArgs& connection,
                         const std::vector<std::string>& areaNames, std::ostream& err, RunReport* report) {
    std::string error;
    const auto plan = MakeSettingsPlan(connection, error);
    if (!plan) {
        err << "kvxctl: " << error << "\n";
        return false;
    }
    // The names are checked only after a plan was made, and the session starts only when all of
    // them exist.
    return AreasExist(areaNames, err) && StartSettingsSession(link, *plan, err, nullptr, report);
}

std::optional<std::vector<const settings::AreaEntry*>> SelectAreas(const std::vector<std::string>& names,
                                                                   int mode, std::ostream& err) {
    if (!AreasExist(names, err)) return std::nullopt;
    std::vector<const settings::AreaEntry*> chosen;
    bool usable = true;
    // Areas come in registry order, not the order named; with no names, every area used in the
    // mode is chosen.
    for (const settings::AreaEntry& area : settings::AllAreas()) {
        const bool named = std::find(names.begin(), names.end(), area.name) != names.end();
        if (!names.empty() && !named) continue;
        // An area not used in the mode is an error only when it was named; otherwise it is skipped
        // without a word.
        if (area.modes.has(mode)) {
            chosen.push_back(&area);
        } else if (named) {
            err << "kvxctl: the area \"" << area.name << "\" is not used in the operating mode "
                << settings::ActionModeKeyword(mode) << "\n";
            usable = false;
        }
    }
    if (!usable) return std::nullopt;
    return chosen;
}

namespace {

// The name of the view's field that a record field is read into, or empty.
std::string FieldName(const AreaView& view, const settings::Field& field) {
    // The first view field over the same record field gives the name.
    for (const ConfigField& candidate : view.fields())
        if (candidate.field.name() == field.name()) return view.name() + "." + candidate.key;
    return {};
}

// While it lives, each key the device leaves out of a reply is named on err and its fields noted.
class UnreportedWatch {
  public:
    // The view pointer is captured by reference, so the listener sees each area LoadAreas moves
    // to; view and err must outlive the watch.
    UnreportedWatch(const AreaView*& view, std::ostream& err, UnreportedFields* unreported)
        : previous_(settings::SetUnreportedKeyListener(
              [&view, &err, unreported](const settings::LoadRow& row, std::string_view command) {
                  std::string named;
                  for (const settings::Field& field : settings::RowFields(row)) {
                      const std::string name = FieldName(*view, field);
                      if (name.empty()) continue;
                      if (unreported) unreported->insert(name);
                      if (named.empty()) named = name;
                  }
                  // A row with none of the view's fields is reported under the area's name.
                  if (named.empty()) named = view->name();
                  err << "kvxctl: warning: " << named << ": not reported by the device (no \""
                      << TrimmedKey(row.key) << "\" in the reply to \""
                      << PrintableCommand(TrimmedKey(command)) << "\")\n";
              })) {}
    // The listener in place before is restored; copying is deleted so it is restored once.
    ~UnreportedWatch() { settings::SetUnreportedKeyListener(std::move(previous_)); }
    UnreportedWatch(const UnreportedWatch&) = delete;
    UnreportedWatch& operator=(const UnreportedWatch&) = delete;

  private:
    // Leading spaces and trailing CR and LF are removed before a key or command is printed.
    static std::string TrimmedKey(std::string_view text) {
        while (!text.empty() && (text.front() == ' ')) text.remove_prefix(1);
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
        return std::string(text);
    }
    settings::UnreportedKeyListener previous_;
};

}  // namespace

bool LoadAreas(const std::vector<AreaView>& views, int mode, TracingExchange& exchange, std::ostream& err,
               UnreportedFields* unreported) {
    // The watch reads this pointer, so it is set before each area loads.
    const AreaView* loading = nullptr;
    const UnreportedWatch watch(loading, err, unreported);
    for (const AreaView& view : views) {
        loading = &view;
        // A result of 1 counts as loaded; any other stops at that area with two lines, the second
        // naming the area and the exchange's last failure.
        if (settings::LoadFromDevice(view.entry().table(), mode, exchange) == 1) continue;
        err << "kvxctl: リードエラー\n"
            << "kvxctl: " << view.name() << ": " << exchange.lastFailure() << "\n";
        return false;
    }
    return true;
}

}  // namespace kvx::cli
