/*
 * Defines the simulator's command line with CLI11 and fills SimOptions from it. Plain values are
 * bound straight to SimOptions fields. Options whose text needs converting are first collected in
 * local strings or vectors: the PREFIX=N and PREFIX=TEXT lists, the layout and echo choices, the
 * login stage, and the serial and telnet switches. CLI11 checks them during parsing, and they are
 * converted only after parsing has succeeded. parseCommandLine returns an exit code when the
 * program should stop (help or a parse error) and nullopt when it should run.
 */
#include "sim/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>
#include <map>

#include "platform/config_location.h"
#include "platform/cp932.h"
#include "sim/text_escape.h"

namespace kvx::sim {

namespace {

// "PREFIX=N" with N a whole number from 0 to 3,600,000,000; the prefix may itself hold "=" (the last one
// separates).
std::optional<PrefixAmount> parsePrefixAmount(const std::string& text) {
    // rfind takes the last "=", so "set a=b=250" splits into the prefix "set a=b" and the amount
    // 250. An "=" at position 0 would leave an empty prefix and is refused.
    const std::size_t at = text.rfind('=');
    if (at == std::string::npos || at == 0) return std::nullopt;
    long amount = 0;
    const char* first = text.data() + at + 1;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, amount);
    // from_chars must consume every byte after the "=". "x=12ms" stops at "m" and "x=" has no
    // digits, so both are refused, as are negative values and values above 3,600,000,000.
    if (first == last || error != std::errc() || end != last || amount < 0 || amount > 3'600'000'000L)
        return std::nullopt;
    return PrefixAmount{text.substr(0, at), amount};
}

// "PREFIX=TEXT": the prefix up to the first "=", the text (UTF-8, with the escapes of text_escape.h) as the
// CP932 bytes the device sends.
std::optional<std::pair<std::string, std::string>> parsePrefixText(const std::string& text) {
    // Unlike the amount form, the first "=" separates here, so the text may itself contain "=":
    // "show=a=b" gives the prefix "show" and the text "a=b".
    const std::size_t at = text.find('=');
    if (at == std::string::npos || at == 0) return std::nullopt;
    const std::optional<std::string> cp932 =
        kvx::platform::utf8ToCp932(std::string_view(text).substr(at + 1));
    if (!cp932) return std::nullopt;
    // The text is converted to CP932 before its escapes are resolved, so the byte an escape such
    // as \xNN produces is not converted again. A character CP932 lacks, or text that unescapeBytes
    // refuses, makes the option invalid.
    std::optional<std::string> bytes = unescapeBytes(*cp932);
    if (!bytes) return std::nullopt;
    return std::pair{text.substr(0, at), std::move(*bytes)};
}

}  // namespace

std::optional<int> parseCommandLine(int argc, char** argv, SimOptions& options) {
    CLI::App app{
        "kvx-sim: a simulated KVX-907 with a serial console on a pseudo-terminal and a telnet server, both "
        "in "
        "front of one device state.\n"
        "On start it prints \"serial <pty path>\", \"telnet <address>:<port>\" and then \"ready\", one per "
        "line.\n"
        "SIGTERM or SIGINT end it (saving --state first).\n"
        "Numbered tables (nat, ipfilter, macfilter, routing, host): \"show K\" lists table K; \"K add N "
        "...\" "
        "is refused while entry N is in use (delete it first with \"K del N\"); \"K del 99\" empties the "
        "table."};
    app.set_help_flag("-h,--help", "Show this help and exit");

    // The sample layout of the source tree, or the installed one when the program runs from a package.
    if (options.layoutFile.empty()) {
        // With an error code, exists does not throw; an error counts as absent, and the installed
        // data directory is used instead.
        std::error_code ignored;
        // This default is set before the options are added, so capture_default_str on --layout
        // shows it in --help, and a --layout on the command line replaces it.
        options.layoutFile = std::filesystem::exists(KVX_SIM_DEFAULT_LAYOUT, ignored)
                                 ? std::string(KVX_SIM_DEFAULT_LAYOUT)
                                 : (kvx::platform::InstalledDataDirectory() / "saveinfo.dat").string();
    }
    // The negative flags are read into locals and inverted at the end, so the serial console and
    // telnet stay on unless they are switched off.
    bool noSerial = false;
    bool noTelnet = false;
    app.add_flag("--no-serial", noSerial, "Do not create the serial console");
    app.add_flag("--no-telnet", noTelnet, "Do not listen for telnet");
    app.add_option("--listen", options.listenAddress, "IPv4 address the telnet server binds to")
        ->type_name("ADDR")
        ->capture_default_str();
    app.add_option("--telnet-port", options.telnetPort, "TCP port of the telnet server (0: any free port)")
        ->type_name("N")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();

    app.add_option("--device-name", options.deviceName, "Device name in the identification replies")
        ->capture_default_str();
    app.add_option("--firmware", options.firmware, "Firmware version text (\"Version <TEXT>\")")
        ->capture_default_str();
    app.add_option("--telnet-version", options.telnetVersion, "Telnet server version text")
        ->capture_default_str();
    app.add_option("--mac", options.lanMac,
                   "LAN-side MAC address \"show version\" reports (default: 00:80:6d and three bytes of the "
                   "process id, so that devices simulated side by side are distinct devices)")
        ->type_name("MAC");
    app.add_option("--password", options.password,
                   "Telnet password for both login stages (default: built in)");
    app.add_flag("--loader", options.loader, "Start the serial console in the firmware loader");

    app.add_option(
           "--state", options.stateFile,
           "Load the committed configuration and items from FILE at start (when it exists); write them "
           "on every commit and at exit")
        ->type_name("FILE");
    app.add_option("--layout", options.layoutFile,
                   "saveinfo.dat giving the item groups: [SAVE] NUM groups, key g = items of group g")
        ->type_name("FILE")
        ->capture_default_str();
    app.add_option("--log", options.logFile,
                   "Append every line, probe byte and telnet option command received to FILE, one per line, "
                   "C-escaped (\\r, \\n, \\xNN), written at once")
        ->type_name("FILE");

    app.add_option("--byte-delay-us", options.byteDelayUs, "Delay before each byte sent, in microseconds")
        ->type_name("N")
        ->check(CLI::NonNegativeNumber);
    // Each prefix option takes one value per occurrence (allow_extra_args(false)), so several
    // prefixes need the option repeated: --silent a --silent b.
    const auto addPrefixes = [&app](const char* name, std::vector<std::string>& prefixes, const char* what) {
        app.add_option(name, prefixes, std::string("Commands starting with PREFIX ") + what + " (repeatable)")
            ->type_name("PREFIX")
            ->allow_extra_args(false);
    };
    addPrefixes("--silent", options.silent, "get no answer at all and are not carried out");
    addPrefixes("--no-prompt", options.noPrompt, "are answered without the final prompt");
    addPrefixes("--error", options.error, "are refused: echo, error word, prompt");
    addPrefixes("--error-only", options.errorOnly, "are refused with echo and error word but no prompt");
    addPrefixes("--oversize", options.oversize,
                "are answered with 70,000 bytes of text lines, then the prompt");
    addPrefixes("--stray-prompt", options.strayPrompt, "are answered after a stray prompt, sent before the echo");
    addPrefixes("--late-refusal", options.lateRefusal,
                "are answered after a late refusal (error word and prompt), sent before the echo");
    addPrefixes("--duplicate", options.duplicate, "are answered twice (echo, answer and prompt, then all again)");
    addPrefixes(
        "--error-after-cr", options.errorAfterCr,
        "are refused and not carried out: the line and its CR without LF, the error word right behind "
        "it, CR LF, prompt");
    app.add_option(
           "--hang-up-after", options.hangUpAfter,
           "The first command starting with PREFIX is carried out and the line hung up before its answer "
           "(serial: the pty master is closed and the console is gone for good) (repeatable)")
        ->type_name("PREFIX")
        ->allow_extra_args(false);
    std::vector<std::string> late;
    std::vector<std::string> slow;
    // The check returns an empty string to accept and a message to refuse. Its parsed value is
    // thrown away, and the text is parsed again after app.parse.
    const auto prefixAmount = [](const std::string& text) {
        return parsePrefixAmount(text) ? std::string() : "expected PREFIX=N, N a whole number: " + text;
    };
    app.add_option("--late", late,
                   "The answer to the first command starting with PREFIX is held back MS milliseconds, and "
                   "everything sent after it waits behind it (a device busy with that command); the command is "
                   "carried out at once (repeatable)")
        ->type_name("PREFIX=MS")
        ->allow_extra_args(false)
        ->check(prefixAmount);
    app.add_option("--slow", slow,
                   "Answers to commands starting with PREFIX are sent one byte at a time, with US_PER_BYTE "
                   "microseconds before each (repeatable)")
        ->type_name("PREFIX=US_PER_BYTE")
        ->allow_extra_args(false)
        ->check(prefixAmount);
    // Options of "PREFIX=TEXT", TEXT in UTF-8 sent in CP932 with escapes.
    const auto addPrefixTexts = [&app](const char* name, std::vector<std::string>& texts,
                                       const std::string& what) {
        app.add_option(name, texts, what + " (repeatable)")
            ->type_name("PREFIX=TEXT")
            ->allow_extra_args(false)
            ->check([](const std::string& text) {
                // This is the same parse that runs again after app.parse, so the conversion there
                // can dereference its result.
                return parsePrefixText(text) ? std::string()
                                             : "expected PREFIX=TEXT, TEXT in characters CP932 has: " + text;
            });
    };
    std::vector<std::string> refuseWith;
    addPrefixTexts(
        "--refuse-with", refuseWith,
        "Commands starting with PREFIX are refused and not carried out: echo, TEXT (UTF-8, sent in "
        "CP932; \\r, \\n, \\xNN escapes), prompt");
    std::vector<std::string> notice;
    addPrefixTexts(
        "--notice", notice,
        "The first command starting with PREFIX is carried out and answered with TEXT (UTF-8, sent in "
        "CP932; \\r, \\n, \\xNN escapes) right before its echo, on the echo's line");
    app.add_option(
           "--omit-key", options.omitKeys,
           "Reply lines of show commands whose key (after its indentation) starts with KEY are left out, "
           "as by a firmware that does not report it (repeatable)")
        ->type_name("KEY")
        ->allow_extra_args(false);
    app.add_option(
           "--forget-on-restart", options.forgetOnRestart,
           "The field goes back to its factory value whenever the device restarts, though it was stored; "
           "SECTION/KEY as the show reply prints them, e.g. router/name: (repeatable)")
        ->type_name("FIELD")
        ->allow_extra_args(false);
    // "cr-lf" needs no conversion step: only "cr" changes echoCrOnly below, and the default shows
    // in --help.
    std::string echo = "cr-lf";
    app.add_option("--echo", echo,
                   "How a received line is echoed: cr-lf (the line, then CR LF) or cr (the line and the CR "
                   "received, then the answer starts with CR LF)")
        ->type_name("END")
        ->check(CLI::IsMember({"cr-lf", "cr"}))
        ->capture_default_str();
    // 0 passes the check and means no drop, since the console hangs up only when dropAfter is
    // above 0.
    app.add_option(
           "--drop-after", options.dropAfter,
           "Hang up as soon as the Nth line (ending in CR) of a connection has arrived, without answering "
           "it; serial: the pty master is closed and the console is gone for good")
        ->type_name("N")
        ->check(CLI::NonNegativeNumber);
    std::string layout = "blank";
    app.add_option("--getdata-layout", layout,
                   "Item lines of the getdata answer: blank (CR LF after each, then the prompt), tight (the "
                   "prompt's CR LF ends the last one), cr (lines end in CR alone)")
        ->type_name("LAYOUT")
        ->check(CLI::IsMember({"blank", "tight", "cr"}))
        ->capture_default_str();
    std::string replyLayout = "plain";
    app.add_option("--reply-layout", replyLayout,
                   "Lines of show answers: plain, or each after a TAB (tab), two spaces (indent), a NUL (nul), "
                   "telnet IAC NOP (nop) or IAC GA (ga) (telnet only), or ending in CR alone (cr) or CR NUL "
                   "(cr-nul)")
        ->type_name("LAYOUT")
        ->check(CLI::IsMember({"plain", "tab", "indent", "nul", "nop", "ga", "cr", "cr-nul"}))
        ->capture_default_str();
    // This stays empty unless --refuse-password is given, and the map below turns the empty value
    // into LoginRefusal::None.
    std::string refusal;
    app.add_option(
           "--refuse-password", refusal,
           "Telnet login stage that fails: first (password), admin (\"administrator\"), second (password)")
        ->type_name("STAGE")
        ->check(CLI::IsMember({"first", "admin", "second"}));
    app.add_flag("--no-att1", options.noAtt1, "Ignore \"ATT1\" on the serial console");
    app.add_option("--restart-ms", options.restartMs,
                   "After a restart (savedata restart, restart all, restart part) the device is down for N "
                   "milliseconds: the telnet server refuses connections and the serial console ignores what it "
                   "receives (default 0: back at once)")
        ->type_name("N")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--stay-down", options.stayDown,
                 "After a restart the device never comes back (a device that does not start again)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // app.exit prints the help or the error and returns the exit code, 0 for --help. main then
        // returns that code without building the device.
        return app.exit(error);
    }
    const std::map<std::string, LoginRefusal> refusals{{"", LoginRefusal::None},
                                                       {"first", LoginRefusal::First},
                                                       {"admin", LoginRefusal::Admin},
                                                       {"second", LoginRefusal::Second}};
    // at() throws for any key the map lacks. Here the keys cover the IsMember list plus the empty
    // default, and the two maps below likewise cover their option's IsMember list.
    options.refusePassword = refusals.at(refusal);
    const std::map<std::string, GetdataLayout> layouts{
        {"blank", GetdataLayout::Blank}, {"tight", GetdataLayout::Tight}, {"cr", GetdataLayout::CrOnly}};
    options.getdataLayout = layouts.at(layout);
    const std::map<std::string, ReplyLayout> replyLayouts{
        {"plain", ReplyLayout::Plain}, {"tab", ReplyLayout::Tab}, {"indent", ReplyLayout::Indent},
        {"nul", ReplyLayout::Nul},     {"nop", ReplyLayout::Nop}, {"ga", ReplyLayout::Ga},
        {"cr", ReplyLayout::Cr},       {"cr-nul", ReplyLayout::CrNul}};
    options.replyLayout = replyLayouts.at(replyLayout);
    // Each text passed the prefixAmount check during parsing, so parsing it again yields a value:
    // "--late show=500" becomes the prefix "show" with the amount 500.
    for (const auto& text : late) options.late.push_back(*parsePrefixAmount(text));
    for (const auto& text : slow) options.slow.push_back(*parsePrefixAmount(text));
    // refuseWith and notice likewise hold texts that passed parsePrefixText, and each is stored as
    // its prefix and its CP932 bytes.
    for (const auto& text : refuseWith) options.refuseWith.push_back(*parsePrefixText(text));
    for (const auto& text : notice) options.notice.push_back(*parsePrefixText(text));
    options.echoCrOnly = echo == "cr";
    options.serial = !noSerial;
    options.telnet = !noTelnet;
    return std::nullopt;
}

}  // namespace kvx::sim
