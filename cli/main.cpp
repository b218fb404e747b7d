// kvxctl: the headless front end of the KVX-907 tools.
#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/device_session.h"
#include "cli/send_command.h"
#include "link/process_link.h"

namespace {

unsigned ParseCode(const std::string& text) {
    std::size_t used = 0;
    const unsigned long value = std::stoul(text, &used, 0);
    if (used != text.size() || value > 0xFFFFFFFFul) throw std::invalid_argument(text);
    return static_cast<unsigned>(value);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kvx::cli;
    CLI::App app{
        "kvxctl: scripted access to a KVX-907 over a serial line or telnet.\n"
        "Values not given as options come from saveinfo.dat in the current directory (or --config FILE):\n"
        "RETRY (section MODE), KIKI and NUM_LEN (section VERUP), the remembered port (PORTSEL, IPADDR) and\n"
        "COM port paths (section COMPORTS, e.g. COM3=/dev/ttyUSB0). Without them: --retry 3, --kiki KVX-907,\n"
        "--num-len 12. Exit codes: 0 success, 1 a device exchange failed, 2 no connection or bad arguments."};
    app.require_subcommand(1);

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
    auto* configOpt = app.add_option("--config", config, "configuration file instead of ./saveinfo.dat");
    serialOpt->excludes(lanOpt);

    SendArgs send;
    std::string expectText = "5";
    auto* sendCmd = app.add_subcommand("send", "send each TEXT with a carriage return and print the replies as received");
    sendCmd->add_option("--expect", expectText, "ExpectCode: 0 OK/any prompt, 5 prompt, 6 Write OK; 0xFF00 added = single attempt (default 5)");
    sendCmd->add_option("--timeout", send.timeoutMs, "milliseconds to wait for each reply (default 10000)");
    sendCmd->add_option("TEXT", send.texts, "command texts, sent in order")->required();

    try {
        app.parse(argc, argv);
        send.expectCode = ParseCode(expectText);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? kExitOk : kExitNoConnection;
    } catch (const std::exception&) {
        std::cerr << "kvxctl: --expect takes a number such as 5, 6 or 0xFF06\n";
        return kExitNoConnection;
    }
    if (*serialOpt) conn.serial = serial;
    if (*lanOpt) conn.lan = lan;
    if (*retryOpt) conn.retry = retry;
    if (*kikiOpt) conn.kiki = kiki;
    if (*numLenOpt) conn.numLen = numLen;
    if (*settleOpt) conn.settleMs = settle;
    if (*configOpt) conn.config = config;

    std::string error;
    const auto plan = MakeConnectionPlan(conn, error);
    if (!plan) {
        std::cerr << "kvxctl: " << error << "\n";
        return kExitNoConnection;
    }

    auto& link = kvx::link::ProcessLink();
    if (*sendCmd) {
        std::vector<std::string> commands;
        if (!ValidateSendTexts(send, commands, std::cerr)) return kExitNoConnection;
        kvx::link::SetupResult setup;
        if (!OpenDevice(link, *plan, setup, std::cerr)) return kExitNoConnection;
        const int exitCode = RunSend(link, commands, send, std::cout, std::cerr);
        CloseDevice(link, *plan);
        return exitCode;
    }
    return kExitNoConnection;
}
