// kvxctl config: the device's settings read, changed and committed through the settings utility's engine,
// area by area as the registry lists them (settings/areas/all_areas.h). No area has code of its own here.
//
//   show [AREA...] [--json]   the start-up, the areas' loads (all areas of the device's operating mode when
//                             none is named), "mode = <mode>" and one "area.field = value" line per field (or
//                             one JSON object), then the logout of a close without changes.
//   set ASSIGNMENT... [--from FILE|-] [--dry-run] [--await-restart[=SECONDS]]
//                             "area.field=value" and "mode=<ta|dialup|bband|access>": the areas concerned are
//                             loaded, the values go through the pages' checks (a refusal is the window's
//                             message, exit 1, nothing sent), the areas' stores send the changed fields, and
//                             a change is committed as the close sequence commits it; a failed store reverts
//                             instead. Before its loads the run reverts what earlier runs left in the
//                             device's working configuration without a commit ("savedata cancel"), so
//                             that it commits exactly its own changes; --keep-pending leaves them (and
//                             commits them along).
//                             --dry-run prints the set and commit commands (CR as "\r") and sends none.
//   apply FILE [--dry-run]    the JSON of show, edited: every value that differs from the device is set as
//                             one set; fields no page edits are not applied.
//   fields [AREA|TABLE...]    each field with what it takes and the modes it is used in (a table: its add
//                             fields); no device needed.
//   table NAME [add FIELD=VALUE...|delete N|clear] [--dry-run] [--commit]
//                             a table dialog (nat, ipfilter, macfilter, routing, host): without an action the
//                             table as the window's "登録情報" box shows it; an action is checked as the
//                             window checks it (its message, exit 1, nothing sent) and sent as its one
//                             command; committed only with --commit (the window commits at the program's
//                             end), which first reverts uncommitted changes as set does (not with
//                             --keep-pending).
//   table NAME --ensure FILE [--dry-run]
//                             the table brought to FILE's entries in one session: the revert, one read, the
//                             deletions and additions that differ, a read-back, one commit; --dry-run prints
//                             the plan and sends nothing that changes the device.
//
// With a report (--json) each fills its fields: show "settings"; set and apply "diff" (before and after of
// the fields that change, passwords masked), "restarted", "version" and the commands sent (with --dry-run
// "would_send"); table "entries" (a listing) and the command sent; fields "fields".
//
// Exit codes: 0 success; 1 a device exchange failed or a value was refused; 2 no connection, or arguments
// that name nothing (an unknown area or field, an area not used in the operating mode, a malformed file).
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/connection_options.h"
#include "cli/run_report.h"
#include "link/link.h"

namespace kvx::settings {
struct TableDialog;
}

namespace kvx::cli {

struct ConfigArgs {
    std::vector<std::string> areas;        // show, fields
    bool json = false;                     // show
    std::vector<std::string> assignments;  // set
    std::filesystem::path from;            // set: more assignments, one a line, from a file or "-" (stdin)
    std::filesystem::path file;            // apply
    bool dryRun = false;                   // set, apply, table
    std::string table;                     // table
    std::vector<std::string> tableAction;  // table: "add" FIELD=VALUE..., "delete" N, "clear", or none
    std::filesystem::path ensure;          // table: the entries the table is to hold (--ensure FILE)
    bool commit = false;                   // table
    bool keepPending = false;              // set, apply, table: leave earlier runs' uncommitted changes
    std::optional<int> awaitRestartSeconds;  // set, apply: wait for the device after a restarting commit
    bool noVerify = false;                   // set, apply: after the restart, do not read back what was set
    RunReport* report = nullptr;           // the run's report (a plain one when none is given)
};

int RunConfigShow(link::Link& link, const ConnectionArgs& connection, const ConfigArgs& args,
                  std::ostream& out, std::ostream& err);
int RunConfigSet(link::Link& link, const ConnectionArgs& connection, const ConfigArgs& args,
                 std::ostream& out, std::ostream& err);
int RunConfigApply(link::Link& link, const ConnectionArgs& connection, const ConfigArgs& args,
                   std::ostream& out, std::ostream& err);
int RunConfigTable(link::Link& link, const ConnectionArgs& connection, const ConfigArgs& args,
                   std::ostream& out, std::ostream& err);
int RunConfigFields(const ConfigArgs& args, std::ostream& out, std::ostream& err);
// config table NAME --ensure FILE (config_table_ensure.cpp).
int RunConfigTableEnsure(link::Link& link, const ConnectionArgs& connection, const ConfigArgs& args,
                         const settings::TableDialog& dialog, std::ostream& out, std::ostream& err);

}  // namespace kvx::cli
