// kvxctl diff A.sav B.sav: both archives read with the configuration's product title, NUM and counts
// (transfer_config.h); every item that differs is printed as "group G item I: OLD -> NEW", the texts shown
// converted from CP932 (bytes that are not valid CP932 shown as U+FFFD).
//
// Exit codes: kExitOk when the archives hold the same items, kExitFailed when they differ, kExitNoConnection
// (with a message) when the configuration or either file cannot be used.
#pragma once

#include <filesystem>
#include <ostream>
#include <utility>

#include "backup/item_table.h"
#include "cli/connection_options.h"
#include "cli/run_report.h"

namespace kvx::cli {

struct DiffArgs {
    std::filesystem::path older;
    std::filesystem::path newer;
};

// Every item in which `from` and `to` differ (the same shape): "group G item I: FROM -> TO" lines to out and
// {"group", "item", names.first: FROM, names.second: TO} objects appended to list (an array after the call),
// the texts decoded with control bytes escaped. Returns how many differ.
std::size_t ListItemDifferences(const backup::ItemTable& from, const backup::ItemTable& to,
                                const std::pair<const char*, const char*>& names, std::ostream& out,
                                nlohmann::ordered_json& list);

// The lines go to the report's output; the report lists the differences.
int RunDiff(const ConnectionArgs& connection, const DiffArgs& args, std::ostream& err, RunReport& report);

}  // namespace kvx::cli
