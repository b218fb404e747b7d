// kvxctl config table NAME --ensure FILE: a table brought to the entries a file names in one session: the
// start-up, the revert of what earlier runs left uncommitted, one read of the table, the deletions and
// additions the difference needs (deletions first, as the window deletes an entry before it adds one under
// the same number), a read-back of the table, one commit, the logout.
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "cli/commit_outcome.h"
#include "cli/config_areas.h"
#include "cli/config_commands.h"
#include "cli/device_session.h"
#include "cli/input_file.h"
#include "cli/settings_session.h"
#include "cli/terminal_text.h"
#include "link/expect_code.h"
#include "settings/areas/record_parts.h"
#include "settings/areas/table_dialogs.h"
#include "settings/areas/table_listing.h"
#include "settings/engine/run_state.h"

namespace kvx::cli {

namespace {

using Words = std::vector<std::string>;
using Entries = std::map<int, Words>;  // entry number -> the values of its add command, as the listing shows

Words SplitWords(std::string_view text) {
    std::istringstream stream{std::string(text)};
    Words words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

bool IsNumber(std::string_view text) {
    return !text.empty() && text.size() <= 4 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The entries of a table listing: lines that start with a number (headers and blank lines hold none).
Entries ListedEntries(std::string_view listing) {
    Entries entries;
    std::istringstream lines{std::string(listing)};
    for (std::string line; std::getline(lines, line);) {
        Words words = SplitWords(line);
        if (words.empty() || !IsNumber(words.front())) continue;
        const int number = std::stoi(words.front());
        words.erase(words.begin());
        entries[number] = std::move(words);
    }
    return entries;
}

// What the file asks for: entries to be present (with their add command), numbers to be absent, and whether
// every other entry goes.
struct TableWish {
    Entries present;
    std::map<int, std::string> addCommands;
    std::set<int> absent;
    bool purge = false;
};

// One wanted entry, a listing line ("1 192.168.0.20 printer", values in the add command's argument order) or
// an object of the add fields ({"number": 1, "address": ...}), checked and formed as the window's "追加"
// does. The entry's number, or nullopt after the message (exit code in exitCode).
std::optional<int> AddWanted(const settings::TableDialog& dialog, const nlohmann::json& entry,
                             TableWish& wish, int& exitCode, std::ostream& err) {
    std::string number;
    settings::TableValues values;
    if (entry.is_string()) {
        const Words words = SplitWords(entry.get<std::string>());
        if (words.size() != dialog.fields.size() + 1) {
            err << "kvxctl: " << QuotedText(entry.get<std::string>())
                << " is not a listing line of the table " << dialog.name << " (the number and "
                << dialog.fields.size() << " values)\n";
            return std::nullopt;
        }
        number = words.front();
        for (std::size_t i = 0; i < dialog.fields.size(); ++i) values[dialog.fields[i].name] = words[i + 1];
    } else if (entry.is_object()) {
        for (const auto& [name, value] : entry.items()) {
            const std::string text = value.is_string()            ? value.get<std::string>()
                                     : value.is_number_unsigned() ? std::to_string(value.get<unsigned>())
                                                                  : std::string();
            if (name == settings::kTableNumberName) {
                number = text;
            } else if (settings::FindTableField(dialog, name) != nullptr && !value.is_null()) {
                values[name] = text;
            } else {
                err << "kvxctl: " << QuotedText(name) << " is no field of the table " << dialog.name
                    << " (kvxctl config fields " << dialog.name << " lists them)\n";
                return std::nullopt;
            }
        }
    } else {
        err << "kvxctl: an entry is a listing line or an object of the add fields: " << entry.dump() << "\n";
        return std::nullopt;
    }
    const settings::TableCommand formed = settings::TableAddCommand(dialog, number, values);
    if (!formed.command) {
        const std::string named = dialog.name + "." + formed.field;
        WriteValueRefusals(err, {{formed.message + " (" + named + ")", {named}}});
        exitCode = kExitFailed;
        return std::nullopt;
    }
    // The listing shows an entry as the words of its add command after "NAME add".
    Words words = SplitWords(*formed.command);
    const int entryNumber = std::stoi(number);
    words.erase(words.begin(), words.begin() + std::min<std::size_t>(3, words.size()));
    if (wish.present.contains(entryNumber)) {
        err << "kvxctl: entry " << entryNumber << " of the table " << dialog.name << " is given twice\n";
        return std::nullopt;
    }
    wish.present[entryNumber] = std::move(words);
    wish.addCommands[entryNumber] = *formed.command;
    return entryNumber;
}

// The file: {"entries": [...], "absent": [N...], "purge": bool}, or the entries' array alone; "entries" as
// config table NAME --json prints them (or objects of the add fields). nullopt after the message.
std::optional<TableWish> ReadTableWish(const settings::TableDialog& dialog, const std::filesystem::path& path,
                                       int& exitCode, std::ostream& err) {
    exitCode = kExitNoConnection;
    const std::optional<nlohmann::json> read = ReadJsonInputFile(path, err);
    if (!read) return std::nullopt;
    const nlohmann::json& json = *read;
    const auto malformed = [&](const std::string& what) { return RefuseInputFile(err, path, what); };
    const nlohmann::json* entries = json.is_array() ? &json : nullptr;
    TableWish wish;
    if (json.is_object()) {
        if (json.contains("entries")) entries = &json["entries"];
        if (json.contains("purge")) {
            if (!json["purge"].is_boolean()) return malformed("purge is not true or false");
            wish.purge = json["purge"].get<bool>();
        }
        if (json.contains("absent")) {
            if (!json["absent"].is_array()) return malformed("absent is not a list of entry numbers");
            for (const auto& number : json["absent"]) {
                if (!number.is_number_unsigned()) return malformed("absent is not a list of entry numbers");
                wish.absent.insert(number.get<int>());
            }
        }
    }
    if (entries == nullptr || !entries->is_array()) return malformed("no list of entries");
    for (const auto& entry : *entries) {
        const std::optional<int> number = AddWanted(dialog, entry, wish, exitCode, err);
        if (!number) return std::nullopt;
        if (wish.absent.contains(*number))
            return malformed("entry " + std::to_string(*number) + " is both present and absent");
    }
    return wish;
}

// The commands that take `listed` to what `wish` asks for: the deletions, then the additions.
std::vector<std::string> PlanCommands(const settings::TableDialog& dialog, const TableWish& wish,
                                      const Entries& listed) {
    std::vector<std::string> deletions, additions;
    const auto remove = [&](int number) {
        deletions.push_back(*settings::TableDeleteCommand(dialog, std::to_string(number)).command);
    };
    for (const auto& [number, words] : listed) {
        const auto wanted = wish.present.find(number);
        if (wanted != wish.present.end() ? wanted->second != words
                                         : wish.purge || wish.absent.contains(number))
            remove(number);
    }
    for (const auto& [number, words] : wish.present) {
        const auto held = listed.find(number);
        if (held == listed.end() || held->second != words) additions.push_back(wish.addCommands.at(number));
    }
    deletions.insert(deletions.end(), additions.begin(), additions.end());
    return deletions;
}

// What the table still lacks of the wish (entries missing or different, entries that should be gone).
std::vector<std::string> Unmet(const TableWish& wish, const Entries& listed) {
    std::vector<std::string> unmet;
    for (const auto& [number, words] : wish.present) {
        const auto held = listed.find(number);
        if (held == listed.end() || held->second != words) unmet.push_back("entry " + std::to_string(number));
    }
    for (const auto& [number, words] : listed) {
        if (!wish.present.contains(number) && (wish.purge || wish.absent.contains(number)))
            unmet.push_back("entry " + std::to_string(number) + " still present");
    }
    return unmet;
}

// The listing as a report field, one string per line ("before": as first read; "entries": as the table
// stands).
void ReportEntries(RunReport* report, const char* name, const std::string& listing) {
    if (report == nullptr) return;
    auto& entries = report->field(name) = nlohmann::ordered_json::array();
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) entries.push_back(line);
}

}  // namespace

int RunConfigTableEnsure(link::Link& link, const ConnectionArgs& connection, const ConfigArgs& args,
                         const settings::TableDialog& dialog, std::ostream& out, std::ostream& err) {
    int refused = kExitNoConnection;
    const std::optional<TableWish> wish = ReadTableWish(dialog, args.ensure, refused, err);
    if (!wish) return refused;
    if (args.report) args.report->field("committed") = false;

    if (!OpenSettingsSession(link, connection, {}, err, args.report)) return kExitNoConnection;
    const int mode = settings::workRecord().main.actionMode;
    settings::RunState state;
    const auto logOut = [&](int exitCode) { return LogOut(link, mode, exitCode, err); };
    // An entry an earlier run added without a commit (or whose commit failed) is no entry of the device's.
    if (!args.dryRun && !args.keepPending && !RevertPendingChanges(link, err)) return logOut(kExitFailed);

    TracingExchange reads(link, false);
    const std::string show = settings::TableShowCommand(dialog);
    const auto read = [&](std::string& listing) {
        if (reads.send(show, settings::kPageTimeoutMs, link::kExpectPrompt) == 1) {
            listing = settings::TableListingText(reads.reply(), show);
            return true;
        }
        err << "kvxctl: リードエラー\n"
            << "kvxctl: " << reads.lastFailure() << "\n";
        return false;
    };
    std::string listing;
    if (!read(listing)) return logOut(kExitFailed);
    ReportEntries(args.report, "before", listing);
    const std::vector<std::string> plan = PlanCommands(dialog, *wish, ListedEntries(listing));
    for (const std::string& command : plan) out << PrintableCommand(command) << "\n";
    if (args.dryRun || plan.empty()) {
        if (args.report) ReportCommands(*args.report, plan, true);
        ReportEntries(args.report, "entries", listing);
        return logOut(kExitOk);
    }

    // A failure from here on takes back what reached the device, as the window's revert does.
    const auto revert = [&] {
        RevertFailedChange(link, state, mode, args.keepPending, err, args.report);
        return kExitFailed;
    };
    TracingExchange writes(link, false);
    for (const std::string& command : plan) {
        if (writes.send(command, settings::kPageTimeoutMs, link::kExpectPrompt) == 1) {
            settings::CountStoreResult(1, state);
            continue;
        }
        if (args.report) ReportCommands(*args.report, writes.commands(), false);
        err << "kvxctl: ライトエラー\n"
            << "kvxctl: " << writes.lastFailure() << "\n";
        return revert();
    }
    if (args.report) ReportCommands(*args.report, writes.commands(), false);
    // The table as the device now holds it, before it is committed: what it lacks is never committed.
    if (!read(listing)) return revert();
    ReportEntries(args.report, "entries", listing);
    if (const std::vector<std::string> unmet = Unmet(*wish, ListedEntries(listing)); !unmet.empty()) {
        for (const std::string& what : unmet)
            err << "kvxctl: the table " << dialog.name << " does not hold what was sent: " << what << "\n";
        return revert();
    }
    const std::vector<std::string> commit = CommitCommands(state, mode);
    if (args.report) ReportCommands(*args.report, commit, false);
    // A commit whose answer never came is settled by reading the table again.
    const ChangeCheck holdsTable = [&](TracingExchange& check) -> std::optional<bool> {
        if (check.send(show, settings::kPageTimeoutMs, link::kExpectPrompt) != 1) return std::nullopt;
        return Unmet(*wish, ListedEntries(settings::TableListingText(check.reply(), show))).empty();
    };
    settings::CloseResult closed;
    const CommitRun commitRun{connection, holdsTable, std::nullopt, false};
    return CommitAndSettle(link, commitRun, state, mode, args.report, err, closed) ? kExitOk : kExitFailed;
}

}  // namespace kvx::cli
