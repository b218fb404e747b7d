/*
 * Connects the link to the device over serial or LAN and turns a failed connection into the text a
 * program shows. ConnectSerial either scans COM1 to COM9 or opens one fixed port, runs
 * DetectFirmwareLoader and then IdentifyDevice on it, and switches into the command interface with
 * "ATT1\r". ConnectLan claims the address and runs the telnet login up to the retry count. Both
 * note on the link why they failed and clear the fault once connected, and the failure texts are
 * built from the SetupResult they fill.
 */
#include "link/connection_setup.h"

#include <algorithm>

#include "link/text_ops.h"
#include "platform/com_port.h"
#include "platform/cp932.h"

namespace kvx::link {

namespace {

// SerialCommand results that let a probe go on: a terminator, or no attempt made at all (RetryCount 0).
bool Answered(int result) { return result == kResultOk || result == kResultNoAttempt; }

}  // namespace

// The three probes are single attempts whose results are ignored; only the reply of the last one
// stays in the reply buffer for the "F1>" check.
int DetectFirmwareLoader(Link& link) {
    for (const std::string_view probe : {std::string_view("A"), std::string_view("\x11"), std::string_view("A")})
        link.SerialCommand(probe, 1000, kSingleAttempt | kSerialOk);
    if (FindText(link.reply(), "F1>", kFindAnywhere) != 0)
        return Answered(link.SerialCommand("FROM\r\n", 3000, kSerialLoader)) ? 1 : 0;
    // No "F1>": the device counts as running its normal firmware only if this command is answered;
    // a loader that answers neither command also gives 0.
    return Answered(link.SerialCommand("DZ$C45=943\r\n", 10000, kSerialOk)) ? 2 : 0;
}

// Lines end at CR or LF, so "\r\n" leaves an empty line that is skipped. For "ati\r\nKVX-908\r\n",
// "ati" is skipped as an echo (it starts with "at" in any case) and "KVX-908" is reported. A line
// of only asterisks is skipped too, and at most 40 characters are quoted.
std::string WrongDeviceCause(std::string_view answer, std::string_view expectedName) {
    std::string reported;
    for (std::size_t from = 0; from < answer.size() && reported.empty();) {
        std::size_t end = answer.find_first_of("\r\n", from);
        if (end == std::string_view::npos) end = answer.size();
        const std::string_view line = answer.substr(from, end - from);
        from = end + 1;
        const bool echo =
            line.size() >= 2 && (line[0] == 'a' || line[0] == 'A') && (line[1] == 't' || line[1] == 'T');
        if (!line.empty() && !echo && line.find_first_not_of('*') != std::string_view::npos)
            reported = QuotedCommand(line.substr(0, 40));
    }
    const std::string expected = platform::cp932ToUtf8Lossy(expectedName);
    if (reported.empty()) return "the device did not name itself \"" + expected + "\"";
    return "the device reported " + reported + ", not \"" + expected + "\"";
}

// Only a time-out gives -1; any other failed result still reaches the text check. FindText returns
// a 1-based position with 0 for not found, so at - 1 is the offset of "Version ". With
// versionLength 12 and "Version 1.2.3", the stored version is "Version 1.2.". A negative length is
// clamped to 0 and gives an empty version.
int IdentifyDevice(Link& link, const std::string& deviceName, int versionLength, std::string& version) {
    if (link.SerialCommand("ati\r", 3000, kSerialOk) == kResultTimeout) return -1;
    if (FindText(link.reply(), deviceName, kFindAnywhere) == 0) {
        link.noteFault({FaultKind::WrongDevice, WrongDeviceCause(link.reply(), deviceName)});
        return -2;
    }
    if (link.SerialCommand("at%i2\r", 3000, kSerialOk) == kResultTimeout) return -1;
    const int at = FindText(link.reply(), "Version ", kFindAnywhere);
    if (at == 0) {
        link.noteFault({FaultKind::WrongDevice, "the device's answer to \"at%i2\" carries no version"});
        return -2;
    }
    const std::size_t length = static_cast<std::size_t>(std::max(0, versionLength));
    version = std::string(link.reply().substr(static_cast<std::size_t>(at - 1), length));
    return 1;
}

namespace {

// A zero or negative settle time skips the pause.
void Settle(Link& link, const SerialSetup& setup) {
    if (setup.settle.count() > 0) link.pauseFor(setup.settle);
}

// Probes an open port; true when it is accepted. The scan needs an identified device (or one in its loader).
bool ProbeForScan(Link& link, const SerialSetup& setup, SetupResult& result) {
    Settle(link, setup);
    // Cleared so that the version of a port the scan rejected cannot carry over to the next port.
    result.serialVersion.clear();
    const int detected = DetectFirmwareLoader(link);
    if (detected == 1) {
        result.firmwareLoader = true;
        return true;
    }
    // A loader answer accepts the port without identification. Normal firmware must also identify,
    // and a timed-out identification (-1) rejects the port here, unlike the fixed-port path.
    return detected == 2 && IdentifyDevice(link, setup.deviceName, setup.versionLength, result.serialVersion) == 1;
}

// The settings program makes one attempt (SerialSendWait) and needs exactly kResultOk. The backup
// program goes through the retry loop and also accepts 99, which it gets when the retry count is
// below 1. The bare "\r" that follows is sent in both cases and its result is ignored.
bool EnterCommandInterface(Link& link, Program program) {
    if (program == Program::Settings) {
        if (link.SerialSendWait("ATT1\r", 3000, kSerialPrompt) != kResultOk) return false;
        link.SerialSendWait("\r", 500, kSerialOk);
        return true;
    }
    if (!Answered(link.SerialCommand("ATT1\r", 3000, kSerialPrompt))) return false;
    link.SerialCommand("\r", 500, kSerialOk);
    return true;
}

}  // namespace

SetupResult ConnectSerial(Link& link, const SerialSetup& setup) {
    SetupResult result;
    if (setup.fixedPort.empty() && (setup.comNumber == kAutoScanComNumber || setup.alwaysScan)) {
        bool accepted = false;
        // Ports are tried in order and the scan stops at the first one accepted. SerialClose first
        // closes the port rejected in the previous round. result.comNumber follows each port that
        // opened, so after an accepted port it names that port.
        for (int n = 1; n <= 9 && !accepted; ++n) {
            link.SerialClose();
            if (link.SerialOpen(platform::comPortName(n)) != 1) {
                result.portFailures.push_back(link.lastSerialOpenFailure());
                continue;
            }
            result.scanOpenedAny = true;
            result.comNumber = n;
            accepted = ProbeForScan(link, setup, result);
        }
        if (!accepted) {
            result.outcome = SetupOutcome::WrongDevice;
            const std::string detail = SetupFailureDetail(result, platform::Language::English);
            // The kind is WrongDevice when some port opened and NoConnection when none did. The
            // cause is the first line of the English detail, cut at its CR, or the generic
            // sentence when there is no detail.
            link.noteFault({result.scanOpenedAny ? FaultKind::WrongDevice : FaultKind::NoConnection,
                            detail.empty() ? "no " + platform::cp932ToUtf8Lossy(setup.deviceName) +
                                                 " answered on any serial port"
                                           : detail.substr(0, detail.find('\r'))});
            return result;
        }
        if (setup.onPortOpened) setup.onPortOpened();
    } else {
        result.comNumber = setup.comNumber;
        // A fixed port takes precedence over the COM number, but result.comNumber still reports
        // setup.comNumber.
        const std::string port = setup.fixedPort.empty() ? platform::comPortName(setup.comNumber) : setup.fixedPort;
        if (link.SerialOpen(port) != 1) {
            result.portFailures.push_back(link.lastSerialOpenFailure());
            result.outcome = SetupOutcome::PortNotOpened;
            return result;
        }
        if (setup.onPortOpened) setup.onPortOpened();
        Settle(link, setup);
        const int detected = DetectFirmwareLoader(link);
        if (detected == 0) {
            result.outcome = SetupOutcome::NoDevice;
            // Wraps the cause that the failed probe exchange left on the link.
            link.noteFault(
                {FaultKind::NoAnswer, "no answer from " + port + " (serial): " + link.fault().cause});
            return result;
        }
        result.firmwareLoader = detected == 1;
        // A time-out of the identification still accepts the fixed port; only a wrong answer refuses it.
        if (detected == 2 &&
            IdentifyDevice(link, setup.deviceName, setup.versionLength, result.serialVersion) == -2) {
            result.outcome = SetupOutcome::WrongDevice;
            return result;
        }
    }
    // Both paths, the loader included, end here. A missing "ATT1" answer leaves the fault of that
    // exchange in place.
    if (!EnterCommandInterface(link, setup.program)) {
        result.outcome = SetupOutcome::Att1Unanswered;
        return result;
    }
    link.clearFault();
    return result;
}

SetupResult ConnectLan(Link& link, const LanSetup& setup) {
    SetupResult result;
    // Preset so that a retry count of 0 (no iteration), a claim refused by another program, or a
    // time-out on every attempt all leave LanFailed.
    result.outcome = SetupOutcome::LanFailed;
    const int attempts = link.retryCount();
    for (int i = 0; i < attempts; ++i) {
        // Another program (or kvxctl) in a session with this device: the device serves one session at a
        // time, so a login would only wait for its time-out.
        if (!link.claimAddress(setup.address)) {
            // The holder is recorded for SetupFailureDetail's LanFailed branch.
            result.portFailures.push_back(link.addressInUse());
            break;
        }
        const int login = link.WaitForLogin(setup.address);
        if (login == -1) {
            link.TelnetClose();
            // Silence on every attempt: how often it was tried.
            if (attempts > 1 && i == attempts - 1 && link.fault().kind == FaultKind::NoAnswer)
                link.noteFault({FaultKind::NoAnswer,
                                link.fault().cause + " (" + std::to_string(attempts) + " attempts)"});
            continue;
        }
        if (login == -2) result.outcome = SetupOutcome::WrongDevice;
        else if (login == -3) {
            result.outcome = SetupOutcome::LanRefused;
            result.loginRefusedAt = link.loginRefusedAt();
        } else {
            result.outcome = SetupOutcome::Connected;
            link.clearFault();
        }
        break;
    }
    return result;
}

std::string SetupFailureMessage(Program program, SetupOutcome outcome, const std::string& deviceName) {
    const bool settings = program == Program::Settings;
    switch (outcome) {
        case SetupOutcome::Connected: return {};
        case SetupOutcome::PortNotOpened: return "ポートがオープンできません。";
        case SetupOutcome::NoDevice: return "機器が接続されていません。";
        case SetupOutcome::WrongDevice: return deviceName + " が接続されていません。";
        // The backup program shows no message here, so SetupFailureText is empty for it as well.
        case SetupOutcome::Att1Unanswered: return settings ? "既に使用されています。" : "";
        case SetupOutcome::LanFailed: return "接続に失敗しました。";
        case SetupOutcome::LanRefused:
            return settings ? "ＬＡＮ経由による設定ができません。\r\nシリアル経由で行ってください。"
                            : "ＬＡＮ経由によるアップデートができません。\r\nシリアル経由で行ってください。";
    }
    // Reached only for a value outside the enumerators.
    return {};
}

std::string LoginRefusalCause(LoginStage stage) {
    switch (stage) {
        case LoginStage::None:
            return {};
        case LoginStage::FirstPassword:
            return "the device refused the password at the first login";
        case LoginStage::AdministratorCommand:
            return "the device refused the command \"administrator\"";
        case LoginStage::AdministratorPassword:
            return "the device refused the password at the administrator login";
    }
    return {};
}

// The lambda skips empty and duplicate lines and joins the rest with CR LF. Two names that lead to
// one device and fail for the same reason therefore give one line.
std::string SetupFailureDetail(const SetupResult& result, platform::Language language) {
    std::string detail;
    std::vector<std::string> lines;
    const auto add = [&detail, &lines](const std::string& line) {
        // Names that reach one device fail for one reason: it is said once.
        if (line.empty() || std::find(lines.begin(), lines.end(), line) != lines.end()) return;
        lines.push_back(line);
        if (!detail.empty()) detail += "\r\n";
        detail += line;
    };
    if (result.outcome == SetupOutcome::PortNotOpened) {
        for (const platform::PortOpenFailure& failure : result.portFailures)
            add(platform::DescribePortFailure(failure, language));
        return detail;
    }
    if (result.outcome == SetupOutcome::LanFailed) {
        for (const platform::PortOpenFailure& failure : result.portFailures)
            add(platform::DescribePortFailure(failure, language));
        return detail;
    }
    // Any other outcome, and a WrongDevice with no recorded failures (a fixed port or a LAN
    // login), gets no detail.
    if (result.outcome != SetupOutcome::WrongDevice || result.portFailures.empty()) return detail;
    // A scan: the names without a device say nothing a user can act on, one by one.
    for (const platform::PortOpenFailure& failure : result.portFailures)
        if (failure.problem != platform::PortProblem::NothingBehindName)
            add(platform::DescribePortFailure(failure, language));
    // Added only when every failure was a name with nothing behind it and no port opened. An empty
    // failure list has already returned above.
    if (detail.empty() && !result.scanOpenedAny)
        add(language == platform::Language::Japanese
                ? "シリアルポートが見つかりません（USB シリアルアダプタを接続してください）"
                : "no serial port was found (plug in the USB serial adapter)");
    return detail;
}

std::string SetupFailureText(Program program, const SetupResult& result, const std::string& deviceName) {
    std::string text = SetupFailureMessage(program, result.outcome, deviceName);
    const std::string detail = SetupFailureDetail(result, platform::Language::Japanese);
    // The detail is appended only under a message, so an outcome with no message gives empty text
    // even when detail exists.
    if (!text.empty() && !detail.empty()) text += "\r\n" + detail;
    return text;
}

}  // namespace kvx::link
