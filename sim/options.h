// kvx-sim's command line: what to serve, the identity it answers with, where its files are, and the faults it
// injects. parseCommandLine() documents every option in --help.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kvx::sim {

inline constexpr const char* kBuiltInPassword = "k4r8v2q6z1x7c3n9b5m0j6h2g8f4d1tw";

enum class LoginRefusal { None, First, Admin, Second };

// How the answer to "getdata" lays out its item lines: Blank (each line ends in CR LF, then the prompt, so a
// blank line comes first), Tight (the prompt's own CR LF ends the last item line), CrOnly (lines end in CR
// alone, as a misconfigured console does).
enum class GetdataLayout { Blank, Tight, CrOnly };

// How the lines of a show answer are laid out (--reply-layout): as the device writes them (Plain), each after
// a TAB, two spaces, a NUL, a telnet IAC NOP or IAC GA (telnet only: a serial line carries no telnet
// commands), or ending in CR alone or CR NUL instead of CR LF.
enum class ReplyLayout { Plain, Tab, Indent, Nul, Nop, Ga, Cr, CrNul };

// A command prefix with a number (--late PREFIX=MS, --slow PREFIX=US_PER_BYTE).
struct PrefixAmount {
    std::string prefix;
    long amount = 0;
};

struct SimOptions {
    bool serial = true;
    bool telnet = true;
    std::string listenAddress = "127.0.0.1";
    int telnetPort = 0;

    std::string deviceName = "KVX-907";
    std::string firmware = "1.05";
    std::string telnetVersion = "2.00";
    // The LAN-side MAC address "show version" reports ("Eth0 Mac Address"); empty: one of this process's own,
    // so that simulated devices running side by side are distinct devices.
    std::string lanMac;
    std::string password = kBuiltInPassword;
    bool loader = false;

    std::string stateFile;
    std::string layoutFile;
    std::string logFile;

    long byteDelayUs = 0;
    std::vector<std::string> silent;
    std::vector<std::string> noPrompt;
    std::vector<std::string> error;
    std::vector<std::string> errorOnly;
    std::vector<std::string> oversize;
    std::vector<PrefixAmount> late;
    std::vector<PrefixAmount> slow;
    std::vector<std::string> strayPrompt;
    std::vector<std::string> lateRefusal;
    std::vector<std::string> duplicate;
    // --error-after-cr: refused with the error word right behind the echo's CR, no LF between.
    std::vector<std::string> errorAfterCr;
    // --hang-up-after: the first command starting with the prefix is carried out, then the line is hung up.
    std::vector<std::string> hangUpAfter;
    // --notice: the first command starting with the prefix has this text (CP932 bytes) sent right before its
    // echo, on the echo's line.
    std::vector<std::pair<std::string, std::string>> notice;
    // --refuse-with: commands starting with the prefix are refused with this text (CP932 bytes) behind the
    // echo.
    std::vector<std::pair<std::string, std::string>> refuseWith;
    // --omit-key: reply lines of show commands that hold this key are left out.
    std::vector<std::string> omitKeys;
    // --forget-on-restart: "SECTION/KEY" fields that go back to their factory value at every restart.
    std::vector<std::string> forgetOnRestart;
    bool echoCrOnly = false;  // --echo cr: the echo ends in the CR received, the answer starts with CR LF
    int dropAfter = 0;
    GetdataLayout getdataLayout = GetdataLayout::Blank;
    ReplyLayout replyLayout = ReplyLayout::Plain;
    LoginRefusal refusePassword = LoginRefusal::None;
    bool noAtt1 = false;
    // After a restart the device is down for this long (0: back at once), or for good.
    long restartMs = 0;
    bool stayDown = false;
};

// Fills `options` from the command line. Returns the exit code when the program is to stop here (--help,
// a malformed option), nullopt to go on.
std::optional<int> parseCommandLine(int argc, char** argv, SimOptions& options);

}  // namespace kvx::sim
