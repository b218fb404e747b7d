// kvxctl: the headless front end of the KVX-907 tools.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>
#include <memory>

#include "cli/archive_diff.h"
#include "cli/await_restart.h"
#include "cli/config_command_line.h"
#include "cli/device_session.h"
#include "cli/interrupt_watch.h"
#include "cli/run_report.h"
#include "cli/send_command.h"
#include "cli/terminal_text.h"
#include "cli/transfer_commands.h"
#include "link/expect_code.h"
#include "link/process_link.h"
#include "link/session_log.h"
#include "settings/areas/secret_fields.h"

namespace {

// send's --expect: a reply to wait for (0, 5 or 6), with 0xFF00 added for a single attempt. Any other code
// names no reply, so every command would wait out its time-out and be told unanswered though the device
// answered.
unsigned ParseCode(const std::string& text) {
    // std::stoul with base 0 reads decimal, 0x hex and leading-0 octal, and throws on text that
    // starts with no number; main's std::exception handler turns that throw into the --expect
    // message. The low byte is the reply and the rest the attempts marker: "0xFF06" gives reply 6
    // and attempts 0xFF and is accepted, while "0x106" gives attempts 1 and "5x" leaves used at 1
    // of 2, so both are refused.
    std::size_t used = 0;
    const unsigned long value = std::stoul(text, &used, 0);
    const unsigned long reply = value & 0xFFul;
    const unsigned long attempts = value >> 8;
    const bool known = reply == kvx::link::kExpectOk || reply == kvx::link::kExpectPrompt ||
                       reply == kvx::link::kExpectWriteOk;
    // A value above 0xFFFF leaves attempts beyond 0xFF and is refused as well.
    if (used != text.size() || !known || (attempts != 0 && attempts != 0xFFul))
        throw std::invalid_argument(text);
    return static_cast<unsigned>(value);
}

// Both transfer subcommands share this shape: a required FILE and an optional --timeout, which
// leaves args.timeoutMs at its own default when absent. The subcommand is returned so that main
// can test later whether it was chosen.
CLI::App* AddTransferCommand(CLI::App& app, const char* name, const char* summary, const char* details,
                             const char* fileHelp, const char* timeoutHelp, kvx::cli::TransferArgs& args) {
    auto* command = app.add_subcommand(name, summary);
    command->footer(details);
    command->add_option("FILE", args.file, fileHelp)->required();
    command->add_option("--timeout", args.timeoutMs, timeoutHelp);
    return command;
}

// Whether --json was asked for: a run whose command line cannot be parsed still answers in JSON then.
bool WantsJson(int argc, char** argv) {
    // The raw arguments are scanned because a failed parse may stop before the --json flag is
    // stored; only the exact word counts.
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--json") return true;
    return false;
}

// A first word that names no subcommand ("kvxctl frobnicate"): that word, after a failed parse; else empty.
std::string UnknownSubcommand(const CLI::App& app) {
    // A chosen subcommand means the error lies within it. remaining() holds the words the parse
    // left over; a leading dash marks an unknown option, which the generic parse-error path
    // reports instead.
    if (!app.get_subcommands().empty()) return {};
    const std::vector<std::string> left = app.remaining();
    if (left.empty() || left.front().starts_with("-")) return {};
    return left.front();
}

// "save, restore, ...": the subcommands, as --help lists them.
std::string SubcommandNames(const CLI::App& app) {
    std::string names;
    // The always-true filter lists every subcommand, not only those the parse chose, which
    // get_subcommands() without a filter would return.
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
        names += (names.empty() ? "" : ", ") + sub->get_name();
    return names;
}

// "kvxctl config show": the program and the subcommands chosen, for the session log.
std::string RunName(const CLI::App& app) {
    std::string name = "kvxctl";
    // Follows the first chosen subcommand at each level until one has none, so config with show
    // yields "kvxctl config show".
    for (const CLI::App* at = &app; !at->get_subcommands().empty();) {
        at = at->get_subcommands().front();
        name += " " + at->get_name();
    }
    return name;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kvx::cli;
    // Output to a pipe whose reader has gone (kvxctl send ... | head -1) fails instead of ending the process:
    // the run still logs out, so that a serial console is not left in its command interface, where the next
    // run's probes would find no device.
    ::signal(SIGPIPE, SIG_IGN);
    // Before any thread starts: Ctrl+C and its kin then interrupt the run instead of ending the process.
    InterruptWatch interrupts(kvx::link::ProcessLink());
    // The description doubles as the top-level --help text.
    CLI::App app{
        "kvxctl: scripted access to a KVX-907 over a serial line or telnet.\n"
        "Values not given as options come from saveinfo.dat in the current directory (else from\n"
        "~/.config/kvx-907/saveinfo.dat, made from the installed sample on first use; or --config FILE;\n"
        "config reads the settings utility's savedat.ini instead, see kvxctl config --help):\n"
        "RETRY (section MODE), KIKI and NUM_LEN (section VERUP), the remembered port (PORTSEL, IPADDR) and\n"
        "COM port paths (section COMPORTS, e.g. COM3=/dev/ttyUSB0). Without them: --retry 3, --kiki "
        "KVX-907,\n"
        "--num-len 12. Exit codes: 0 success, 1 a device exchange failed, 2 no connection or bad arguments,\n"
        "128 + N when signal N (Ctrl+C: 130) interrupted the run, which then stops waiting and logs out.\n"
        "save, restore and diff also need the backup configuration of that file: SAVE=2 (section MODE), "
        "NAME1\n"
        "and NAME2 (the product title, section VERUP), NUM and the item count of each group (section SAVE);\n"
        "save and restore refuse a device older than FRM_VER, and over LAN a telnet server older than "
        "TEL_VER,\n"
        "and scan COM1-COM9 when AUTO=1 (section MODE) unless --serial names a port."};
    // Exactly one top-level subcommand must be named.
    app.require_subcommand(1);

    // These locals receive the parsed values but reach conn only for options actually given, after
    // the parse, so an option left out keeps conn's own default and leaves the value to the
    // configuration as the help text describes.
    ConnectionArgs conn;
    std::string serial, lan, config;
    int retry = 0, numLen = 0, settle = 0;
    std::string kiki;
    auto* serialOpt = app.add_option("--serial", serial, "serial port: COM1..COM9, auto (scan COM1-COM9), or a device path");
    auto* lanOpt = app.add_option("--lan", lan, "telnet: IPv4 address, optionally with :PORT (default 23)");
    app.add_flag("--raw", conn.raw, "serial: only open the port (no probes, no ATT1)");
    auto* retryOpt = app.add_option("--retry", retry, "attempts per command and LAN login attempts");
    auto* kikiOpt = app.add_option("--kiki", kiki, "the device name the device must report");
    auto* numLenOpt = app.add_option("--num-len", numLen, "length of the firmware version text");
    auto* settleOpt = app.add_option("--settle", settle, "milliseconds to let the device settle after opening a serial port (default 1000)");
    auto* configOpt = app.add_option("--config", config, "configuration file instead of saveinfo.dat");
    std::string passwordFile;
    auto* passwordFileOpt = app.add_option(
        "--password-file", passwordFile,
        "telnet: the device's login password is the first line of FILE, which must be yours and readable by "
        "you only (chmod 600); else the environment variable KVX_PASSWORD; else the built-in password. Never "
        "on the command line");
    // --serial and --lan name two kinds of connection, so the parser refuses a command line that
    // gives both.
    serialOpt->excludes(lanOpt);
    bool json = false;
    std::string sessionLogPath;
    app.add_flag("--json", json,
                 "print exactly one JSON object on stdout (changed, failed, unreachable, msg, reason, exit, commands "
                 "and the subcommand's fields) and nothing else there");
    bool verbose = false;
    app.add_flag("--verbose", verbose,
                 "save, restore: also write the debug-log lines (\"Version Up Proguram\", \"IAC data\", "
                 "\"data N read\", ...) to stderr, as DEBUG=99 (section MODE) does; messages and causes go there "
                 "either way");
    app.add_option(
        "--session-log", sessionLogPath,
        "append every byte sent and received to FILE (created readable by you only; an existing FILE "
        "must be your own regular file), time-stamped, every secret masked (the login password, "
        "passwords set, secret values in show replies); a save's or restore's items are written as "
        "they are: such a log is as private as the archive");

    SendArgs send;
    // Kept as text and converted only after a successful parse, so a bad code gets its own message
    // rather than the parser's.
    std::string expectText = "5";
    auto* sendCmd = app.add_subcommand("send", "send each TEXT with a carriage return and print the replies as received; then log out with exit (not with --raw)");
    sendCmd->add_option("--expect", expectText, "ExpectCode: 0 OK/any prompt, 5 prompt, 6 Write OK; 0xFF00 added = single attempt (default 5)");
    sendCmd->add_option("--timeout", send.timeoutMs, "milliseconds to wait for each reply (default 10000)");
    sendCmd->add_flag(
        "--show-secrets", send.showSecrets,
        "print and report secrets as the device sent them (stored passwords, WEP and RIP2 keys, a password "
        "a command sets and its echo; masked as ******** without it): for a person debugging at "
        "their own terminal, never for logs");
    sendCmd->add_flag(
        "--raw", send.raw,
        "print the replies byte for byte, CP932 as the device sent it (default: decoded, control "
        "characters escaped as \\x1b so that device text cannot drive the terminal)");
    sendCmd->add_option("TEXT", send.texts, "command texts, sent in order");
    sendCmd
        ->add_option("--from", send.from,
                     "send the lines of FILE too, one text a line, after the TEXTs (- for standard input): the "
                     "way to send a password, which on the command line other users of this machine can read")
        ->type_name("FILE|-");

    TransferArgs save, restore;
    auto* saveCmd = AddTransferCommand(
        app, "save", "copy the device's settings into the archive FILE",
        "Fetches the groups 1..NUM (getdata) and writes FILE only when all arrived; an existing FILE is replaced\n"
        "only then, and a new one is readable by its owner only. The connection's start-up, version checks and\n"
        "logout are the backup utility's; its messages go to stderr (its debug lines too with --verbose). Exit 1\n"
        "when the save failed.",
        "archive to write (*.sav)", "milliseconds to wait for each group (default 10000)", save);
    auto* restoreCmd = AddTransferCommand(
        app, "restore", "write the archive FILE back into the device and restart it",
        "Sends every item (putdata), then makes the device store the settings and restart (savedata restart).\n"
        "FILE is checked completely before connecting: the product title, the number of lines the configuration\n"
        "asks for, line ends, and the length of every command. Exit 1 when the restore failed or FILE was\n"
        "refused.",
        "archive to restore (*.sav)", "milliseconds to wait for each item (default 10000)", restore);
    // --preview only reads the device, so --if-changed and --await-restart, which concern a
    // restore that sends, are excluded alongside it.
    auto* previewOpt = restoreCmd->add_flag(
        "--preview", restore.preview,
        "read the device's items and list those that differ from FILE (\"group G item I: DEVICE -> ARCHIVE\"); "
        "send nothing");
    restoreCmd->add_flag("--if-changed", restore.ifChanged,
                         "read the device's items first and restore only when one differs from FILE")
        ->excludes(previewOpt);
    std::string restoreAwait;
    auto* restoreAwaitOpt = AddAwaitRestartOption(*restoreCmd, restoreAwait)->excludes(previewOpt);
    restoreCmd->add_flag(
        "--no-verify", restore.noVerify,
        "with --await-restart, only wait for the device: do not read its items back and compare "
        "them with FILE (default: exit 1 naming each item that differs; \"verified\" in the report)");

    DiffArgs diff;
    auto* diffCmd = app.add_subcommand("diff", "print the items in which two archives differ");
    diffCmd->footer(
        "Both archives are read with this configuration's product title, NUM and counts; each differing item is\n"
        "printed as \"group G item I: OLD -> NEW\". Exit 0 when they hold the same items, 1 when they differ,\n"
        "2 on error. Needs no device; the connection options are ignored.");
    diffCmd->add_option("A", diff.older, "the first (older) archive")->required();
    diffCmd->add_option("B", diff.newer, "the second (newer) archive")->required();

    auto* portsCmd = app.add_subcommand("ports", "list the COM names and the serial devices behind them");
    portsCmd->footer(
        "COM1 to COM9 name the serial devices present: USB adapters first (by their /dev/serial/by-id names, so\n"
        "an adapter keeps its number when plugged in again), then on-board ports with hardware behind them. An\n"
        "entry of the configuration's COMPORTS section (e.g. COM3=/dev/ttyUSB0) names a port explicitly and wins.");

    // Registers its subcommands on app, so it has to exist before app.parse runs; chosen() and
    // run() later dispatch the config command.
    ConfigCommandLine configCommands(app);

    try {
        app.parse(argc, argv);
        // ParseCode runs inside the same try so that its throw reaches the std::exception handler;
        // CLI::ParseError derives from std::exception too, which is why its handler has to come
        // first.
        send.expectCode = ParseCode(expectText);
    } catch (const CLI::ParseError& e) {
        // An unknown first word gets a message listing the valid subcommands, in JSON too when
        // --json appears anywhere in the arguments.
        if (const std::string unknown = UnknownSubcommand(app); !unknown.empty()) {
            // A report of its own is needed here, since the run's report is built only after a
            // successful parse.
            RunReport report(WantsJson(argc, argv), std::cout);
            report.fail(std::cerr, "unknown subcommand \"" + unknown + "\" (subcommands: " +
                                       SubcommandNames(app) + "; see kvxctl --help)");
            return report.finish(kExitNoConnection);
        }
        // Exit code 0 is a help request: app.exit prints the help (or, without --json, the
        // parser's error text), and a zero maps to kExitOk, anything else to kExitNoConnection,
        // the bad-arguments code.
        if (e.get_exit_code() == 0 || !WantsJson(argc, argv)) {
            const int code = app.exit(e);
            return code == 0 ? kExitOk : kExitNoConnection;
        }
        // A parse error under --json still yields one JSON object, with the parser's message as
        // the reason.
        RunReport report(true, std::cout);
        report.fail(std::cerr, e.what());
        return report.finish(kExitNoConnection);
    } catch (const std::exception&) {
        // The parse succeeded when this handler runs, so json already holds the --json flag.
        RunReport report(json, std::cout);
        report.fail(std::cerr,
                    "--expect takes 0, 5 or 6, or one of them with 0xFF00 added for a single attempt "
                    "(such as 0xFF06), not " +
                        kvx::cli::QuotedText(expectText));
        return report.finish(kExitNoConnection);
    }
    RunReport report(json, std::cout);
    save.verbose = restore.verbose = verbose;
    // restoreAwait holds text, converted with std::stoi only when --await-restart appeared.
    if (*restoreAwaitOpt) restore.awaitRestartSeconds = std::stoi(restoreAwait);
    if (*serialOpt) conn.serial = serial;
    if (*lanOpt) conn.lan = lan;
    if (*retryOpt) conn.retry = retry;
    if (*kikiOpt) conn.kiki = kiki;
    if (*numLenOpt) conn.numLen = numLen;
    if (*settleOpt) conn.settleMs = settle;
    if (*configOpt) conn.config = config;
    if (*passwordFileOpt) conn.passwordFile = passwordFile;

    // The process-wide link, shared by the session log and whichever subcommand runs.
    auto& link = kvx::link::ProcessLink();
    kvx::link::SessionLog sessionLog;
    // An empty path means no session log; the object still exists, so logFailed and detach below
    // work on it either way.
    if (!sessionLogPath.empty()) {
        std::error_code error;
        if (!sessionLog.open(sessionLogPath, error)) {
            report.fail(std::cerr, "cannot open the session log " + sessionLogPath + ": " +
                                       kvx::link::SessionLogRefusal(error));
            return report.finish(kExitNoConnection);
        }
        if (const std::string note = sessionLog.openingNote(); !note.empty()) std::cerr << "kvxctl: " << note << "\n";
        // The secret keys and run name are set before attach, so the log is fully configured
        // before any of the link's traffic reaches it.
        sessionLog.setSecretKeys(kvx::settings::SecretReplyKeys());
        sessionLog.setRunName(RunName(app));
        sessionLog.attach(link);
    }
    // A session log that cannot be written ends the run, before the device is reached or after its run.
    const auto logFailed = [&] {
        // A default error_code tests false, so no recorded write error lets the run go on.
        const std::error_code error = sessionLog.writeError();
        if (!error) return false;
        report.fail(std::cerr, "cannot write the session log " + sessionLogPath + ": " + error.message());
        return true;
    };
    // Checked before any subcommand runs, so a log that failed on opening stops the run before the
    // device is contacted; detaching first leaves the link without an observer of a log that goes
    // out of scope at the return.
    if (logFailed()) {
        sessionLog.detach(link);
        return report.finish(kExitFailed);
    }
    // Runs exactly one subcommand: ports, diff and config are tested first, save and restore next,
    // and send takes whatever remains.
    const int exitCode = [&] {
        if (*portsCmd) return ListComPorts(conn, std::cerr, report);
        if (*diffCmd) return RunDiff(conn, diff, std::cerr, report);
        if (configCommands.chosen()) return configCommands.run(link, conn, report, std::cerr);
        // The transfers write their progress to std::cerr, so it is stderr's descriptor that is
        // tested.
        const bool terminal = ::isatty(STDERR_FILENO) == 1;
        if (*saveCmd)
            return RunTransferCommand(link, conn, save, kvx::backup::Direction::Save, std::cerr, terminal, report);
        if (*restoreCmd)
            return RunTransferCommand(link, conn, restore, kvx::backup::Direction::Restore, std::cerr, terminal,
                                      report);
        return RunSendCommand(link, conn, send, std::cerr, report);
    }();
    // Detached before the second check, so nothing more can reach the log once its error state is
    // read.
    sessionLog.detach(link);
    if (logFailed()) return report.finish(kExitFailed);
    // An interruption outranks the subcommand's exit code: SIGINT, signal 2, exits with 130.
    if (const int signal = interrupts.signal(); signal != 0) {
        // Whatever the run said of its last exchange, the cause is the interruption; the device was reached.
        report.setUnreachable(false);
        report.failInstead(std::cerr,
                           "interrupted by " + SignalName(signal) + ": the run stopped where it stood");
        return report.finish(128 + signal);
    }
    // diff's exit 1 says that the archives differ, which is not a failure.
    return report.finish(exitCode, *diffCmd ? exitCode == kExitNoConnection : exitCode != kExitOk);
}
