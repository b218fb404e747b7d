/*
 * Builds kvxctl's "config" command and its five subcommands (show, set, apply, fields, table) on a
 * CLI11 app, and runs whichever one the parser chose. The constructor binds every option into the
 * shared args_ and awaitRestart_ members and keeps a pointer to each subcommand and await option,
 * so it must run before parsing. run is called after parsing: it works on a copy of args_,
 * attaches the report, turns the await text into seconds and dispatches. set first gathers its
 * assignments from two sources; fields needs no device, and its text also becomes report fields
 * together with the secret names and password command shapes.
 */
#include "cli/config_command_line.h"

#include <algorithm>
#include <sstream>

#include "cli/await_restart.h"
#include "cli/config_areas.h"
#include "cli/device_session.h"
#include "cli/input_file.h"
#include "link/password_command.h"
#include "settings/areas/all_areas.h"
#include "settings/areas/secret_fields.h"

namespace kvx::cli {

namespace {

// Shared by set, apply and table, so the three --keep-pending help texts cannot drift apart.
constexpr const char* kKeepPendingHelp =
    "leave uncommitted changes of earlier runs in the device and commit them along (default: revert them "
    "first with \"savedata cancel\")";

// Shared by set and apply, the only two subcommands that get the --await-restart option.
constexpr const char* kNoVerifyHelp =
    "with --await-restart, only wait for the device: do not read back the fields set (default: read them "
    "once it is back and exit 1 naming each one it does not hold; the report's \"verified\" says it held "
    "all)";

// config set's assignments: those of the command line (with a warning when one sets a secret, which every
// local user can read there), then those of --from's file or standard input. False after the cause when the
// file cannot be read or there is no assignment at all.
bool TakeAssignments(ConfigArgs& args, RunReport& report, std::ostream& err) {
    // Only the command-line assignments are checked, and before the file is read, so a secret
    // given through --from never triggers the warning. An assignment of the mask "********" does
    // not count as one that assigns a secret.
    if (std::any_of(args.assignments.begin(), args.assignments.end(),
                    [](const std::string& assignment) { return AssignsSecret(assignment); }))
        WarnSecretOnCommandLine(err, "a secret field", "config set --from - (one AREA.FIELD=VALUE a line)");
    // An empty path means --from was not given; "-" is the standard-input form named in its help.
    if (!args.from.empty()) {
        std::string error;
        // On failure `error` holds the cause, which report.fail writes before this returns false.
        const auto lines = ReadInputLines(args.from, "assignments file", error);
        if (!lines) {
            report.fail(err, error);
            return false;
        }
        // File lines go after the command-line assignments, so ParseAssignments sees the command
        // line first. A line counts as a comment only when '#' is its very first character.
        for (const std::string& line : *lines)
            if (!line.empty() && !line.starts_with('#')) args.assignments.push_back(line);
    }
    // No assignment from either source is a usage error; run maps false to kExitNoConnection
    // before anything connects.
    if (!args.assignments.empty()) return true;
    report.fail(err, "config set needs AREA.FIELD=VALUE assignments (on the command line or with --from)");
    return false;
}

}  // namespace

// Registers "config" on the given app; the stored subcommand pointers are tested in run to learn
// which subcommand the parser matched.
ConfigCommandLine::ConfigCommandLine(CLI::App& app) {
    config_ =
        app.add_subcommand("config", "read and change the device's settings as the settings utility does");
    // Exactly one subcommand is required, so "kvxctl config" on its own is rejected by the parser
    // and run never has to handle that case.
    config_->require_subcommand(1);
    config_->footer(
        "The connection runs the settings utility's start-up: identification, the version gates (FRM_VER,\n"
        "TEL_VER) and \"timeout disable\"; values not given as options come from savedat.ini in the current\n"
        "directory (else from ~/.config/kvx-907/savedat.ini, $XDG_CONFIG_HOME/kvx-907/ when that is set,\n"
        "made from the installed sample on first use; or --config FILE): KIKI, NUM_LEN, RETRY, AUTO,\n"
        "FRM_VER and TEL_VER of section MODE, the remembered port (PORTSEL, IPADDR) and COM port paths\n"
        "(COMPORTS).\n"
        "Each run ends as the utility's close does: a commit when something changed, then \"timeout "
        "enable\"\n"
        "and \"exit\" unless the device restarts.\n"
        "A commit the device refuses (\"savedata restart\" too; silence after it is the restart) prints the\n"
        "window's message and the refused command, and the run exits 1.\n"
        "Fields are named AREA.FIELD (kvxctl config fields lists them); values are written as the window "
        "shows\n"
        "them, a choice by its command word (router.nat=enable). Exit codes: 0 success, 1 a device exchange\n"
        "failed or a value was refused (the window's message), 2 no connection, or a name that names "
        "nothing.");

    // Each add_subcommand result is kept: a CLI11 App pointer converts to true in run once that
    // subcommand was parsed.
    show_ = config_->add_subcommand("show",
                                    "print the settings of the named areas (all areas of the device's mode)");
    // show and fields both fill args_.areas; only one subcommand runs per call, so they never
    // conflict.
    show_->add_option("AREA", args_.areas, "areas to read, e.g. router");
    show_->add_flag("--json", args_.json,
                    "one JSON object {\"mode\": ..., AREA: {FIELD: VALUE}} (config apply reads it)");
    show_->footer(
        "Prints \"mode = MODE\", then one line \"AREA.FIELD = VALUE\" per field. Exit 1 on リードエラー.");

    set_ = config_->add_subcommand("set", "change settings and commit them");
    // A "mode=..." assignment is split off by ParseAssignments rather than being read as
    // AREA.FIELD.
    set_->add_option("ASSIGNMENT", args_.assignments, "AREA.FIELD=VALUE, or mode=ta|dialup|bband|access");
    set_->add_option("--from", args_.from,
                     "read more assignments from FILE, one a line (- for standard input; blank lines and lines "
                     "starting with # are skipped): the way to give a password, which on the command line other "
                     "users of this machine can read")
        ->type_name("FILE|-");
    set_->add_flag("--dry-run", args_.dryRun, "print the set and commit commands (CR as \\r) and send none");
    set_->add_flag("--keep-pending", args_.keepPending, kKeepPendingHelp);
    // set and apply write into the same awaitRestart_ string. The returned option pointers are
    // what run tests to tell whether the option was given.
    awaitSet_ = AddAwaitRestartOption(*set_, awaitRestart_);
    set_->add_flag("--no-verify", args_.noVerify, kNoVerifyHelp);
    set_->footer(
        "Loads the areas named, takes each value through its page's checks (all values are checked before "
        "any\n"
        "command is sent; a refusal prints the window's message and exits 1), sends a set command for each\n"
        "changed field in the area table's order and prints it, then commits: \"action_mode select MODE\" "
        "and\n"
        "\"savedata restart\" when a sent command needs a restart (or the mode changed), else \"savedata\". "
        "A\n"
        "set command that fails prints ライトエラー and the command, and the change is reverted with\n"
        "\"savedata cancel\" instead; exit 1. Fields of the new mode's areas may be set with mode=.\n"
        "The run commits exactly its own changes: before it reads the areas it reverts with \"savedata "
        "cancel\"\n"
        "what the device's working configuration holds uncommitted (set commands of an earlier run that was\n"
        "interrupted, or config table actions without --commit); --keep-pending leaves them to be committed\n"
        "along. --dry-run sends nothing, so it reads them as the device holds them.\n"
        "A value the window would not store because its control is disabled (a DNS address while 自動 is\n"
        "chosen) is refused, naming the field that enables it: give both in one call.\n"
        "A field of a later group of a page (router.dhcps[1].*, mail.mail-account[2].*) is set as choosing\n"
        "that group in the window; a field edited bit by bit is set as the number show prints; the clock\n"
        "also sends \"date\" and \"time\" as its dialog does (the PC's clock, or the device's with manual).\n"
        "A secret field (a password, a WEP or RIP2 key) given as \"********\", the mask config show\n"
        "prints, is refused (exit 2): the mask cannot be stored as a password. A secret field given as an\n"
        "ASSIGNMENT is readable by every local user while the run lasts; kvxctl warns of it on stderr. Give\n"
        "it with --from - instead: printf '%s\\n' \"broadband.bband.password=$PW\" | kvxctl config set --from -");

    apply_ = config_->add_subcommand("apply", "set every value of a config show --json file that differs");
    // required() makes CLI11 refuse apply without FILE, so args_.file is never empty when
    // RunConfigApply reads it.
    apply_->add_option("FILE", args_.file, "JSON as config show --json writes it (- for standard input)")
        ->required();
    apply_->add_flag("--dry-run", args_.dryRun,
                     "print the set and commit commands (CR as \\r) and send none");
    apply_->add_flag("--keep-pending", args_.keepPending, kKeepPendingHelp);
    awaitApply_ = AddAwaitRestartOption(*apply_, awaitRestart_);
    apply_->add_flag("--no-verify", args_.noVerify, kNoVerifyHelp);
    apply_->footer(
        "Every value that differs from the device is applied as one config set; fields shown read only by\n"
        "config fields are left as they are. Unknown areas or fields, and areas of another operating mode,\n"
        "are refused before anything is sent (exit 2), and so is a FILE that is not a regular file or is\n"
        "larger than 64 MB. The run commits exactly its own changes, as config set does (--keep-pending).\n"
        "A secret (a password, a WEP or RIP2 key) is \"********\" in config show --json; that value in FILE\n"
        "leaves it unchanged. config set refuses it (exit 2): the mask is never stored as a password.");

    fields_ = config_->add_subcommand(
        "fields", "list the fields of the areas and tables with what each takes (no device)");
    fields_->add_option("AREA", args_.areas,
                        "areas or tables to list (all areas, then all tables, when none)");
    fields_->footer(
        "One line per field: AREA.FIELD, what it takes (a text with its most bytes, an address, a number\n"
        "range, the command words of a choice, or read only), and the operating modes it is used in. For a\n"
        "table (nat, ipfilter, macfilter, routing, host): TABLE.FIELD and what it takes for each field of\n"
        "its add action, the number first (config table NAME add takes them; no modes listed).\n"
        "With --json the report also lists the secret fields (\"secrets\", shown as ********) and\n"
        "the shapes of the commands that set a password (\"password_commands\"), for tools that mask as\n"
        "kvxctl does.");

    table_ = config_->add_subcommand("table", "show a table, or add, delete or clear its entries");
    // NAME is required, while ACTION is optional: without it the table is only shown.
    table_->add_option("NAME", args_.table, "nat, ipfilter, macfilter, routing or host")->required();
    table_->add_option("ACTION", args_.tableAction, "add number=N FIELD=VALUE..., delete N, or clear");
    table_->add_flag("--dry-run", args_.dryRun, "print the command (CR as \\r) and send none");
    table_->add_flag("--commit", args_.commit,
                     "commit after the action (\"action_mode select\", \"savedata\")");
    table_->add_flag("--keep-pending", args_.keepPending, kKeepPendingHelp);
    table_
        ->add_option("--ensure", args_.ensure,
                     "bring the table to the entries of FILE in one session and one commit (see below)")
        ->type_name("FILE");
    table_->footer(
        "Without an action: the device's table as the table window's 登録情報 box shows it. add runs the\n"
        "window's checks in its order (a refusal prints its message, exit 1, nothing sent) and sends its "
        "one\n"
        "command; delete N checks the number; clear sends the delete of entry 99. No commit follows unless\n"
        "--commit is given: the change stays in the device's working configuration until a commit (the "
        "window\n"
        "commits when the program ends). With --commit the action first reverts what the working\n"
        "configuration holds uncommitted, as config set does, unless --keep-pending is given (then earlier\n"
        "actions without --commit are committed with it). An action without --commit is reverted by\n"
        "the next config set, config apply, or config table with --commit or --ensure; a run that only\n"
        "reads leaves it (kvxctl says so on stderr). Fields: kvxctl config fields NAME.\n"
        "--ensure FILE: FILE is {\"entries\": [...], \"absent\": [N...], \"purge\": false} (or the entries'\n"
        "list alone); an entry is a line as config table NAME --json lists it (\"1 192.168.0.20 printer\") "
        "or\n"
        "an object of the add fields ({\"number\": 1, \"address\": ...}). One session: the revert of what\n"
        "the working configuration holds uncommitted (not with --keep-pending), one read of the table, the\n"
        "deletions and then the additions that differ, a read-back that must show every entry as wanted,\n"
        "and one commit; nothing is sent after the read when the table already holds the entries. purge\n"
        "deletes every entry not named. --dry-run prints the plan and sends no revert and no change.");
}

int ConfigCommandLine::run(link::Link& link, const ConnectionArgs& connection, RunReport& report,
                           std::ostream& err) const {
    // A copy keeps run const and leaves the parsed values untouched, even though TakeAssignments
    // appends to args.assignments.
    ConfigArgs args = args_;
    args.report = &report;
    // The seconds are set only when set or apply actually received the option, so
    // args.awaitRestartSeconds stays empty otherwise. ApplyChange waits for a restart only when it
    // has a value: text "90" becomes 90 seconds.
    if (*awaitSet_ || *awaitApply_) args.awaitRestartSeconds = std::stoi(awaitRestart_);
    std::ostream& out = report.out();
    // Subcommand output goes to the report's streams, so the text mode and the report mode share
    // the same Run functions.
    std::ostream& errors = report.errorsInto(err);
    if (*show_) return RunConfigShow(link, connection, args, out, errors);
    if (*set_) {
        // TakeAssignments reports through err and the report, then exit 2 follows with no
        // connection opened.
        if (!TakeAssignments(args, report, err)) return kExitNoConnection;
        return RunConfigSet(link, connection, args, out, errors);
    }
    if (*apply_) return RunConfigApply(link, connection, args, out, errors);
    if (*table_) return RunConfigTable(link, connection, args, out, errors);
    // fields is the fallback: the single required subcommand is none of the four tested above. Its
    // text is captured so it can be printed and also split into lines for the report.
    std::ostringstream fields;
    const int exitCode = RunConfigFields(args, fields, errors);
    out << fields.str();
    auto& lines = report.field("fields") = nlohmann::ordered_json::array();
    std::istringstream text(fields.str());
    // Each printed line becomes one array element; a final line without a newline is still kept by
    // getline.
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // What a caller that shows values (the Ansible modules) must treat as secret, as kvxctl does.
    auto& secrets = report.field("secrets") = nlohmann::ordered_json::array();
    // Built from the area registry rather than from the fields text: each secret key of each area
    // becomes "area.key", the same form the fields and diff use.
    for (const settings::AreaEntry& entry : settings::AllAreas())
        for (const std::string& key : settings::SecretFieldKeys(entry.table()))
            secrets.push_back(entry.name + "." + key);
    auto& shapes = report.field("password_commands") = nlohmann::ordered_json::array();
    // Each shape records its command words and whether the command carries an index, so a caller
    // can mask password commands the way kvxctl does.
    for (const link::PasswordCommandShape& shape : link::PasswordCommandShapes())
        shapes.push_back({{"words", std::string(shape.words)}, {"indexed", shape.indexed}});
    // The report fields are filled whatever RunConfigFields returned; its exit code is passed on
    // unchanged.
    return exitCode;
}

}  // namespace kvx::cli
