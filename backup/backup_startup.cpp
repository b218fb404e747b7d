// The backup utility's start-up from the connection on: serial (scan or fixed port, identification,
// "ATT1\r") or LAN (login with the version captured), then the version gates.
#include "backup/backup_startup.h"

#include "link/device_identity.h"
#include "link/expect_code.h"
#include "platform/config_file_check.h"
#include "platform/cp932.h"
#include "platform/profile_file.h"

namespace kvx::backup {

namespace {

constexpr std::size_t kVersionPrefixLength = 8;  // "Version "
constexpr unsigned kExitTimeoutMs = 5000;
constexpr unsigned kIdentityTimeoutMs = 3000;

constexpr const char* kLanVersionTooOld =
    "現在のバージョンではＬＡＮ経由による退避・復元ができません。\r\nシリアル経由で行ってください。";
constexpr const char* kFirmwareTooOld = "現在のバージョンでは登録情報の退避・復元ができません。";
constexpr const char* kNotIdentified = "接続に失敗しました。\r\n\"show version\" failed";

void Log(const Progress& progress, std::string_view text) {
    if (progress) progress(-1, text);
}

StartupOutcome Failed(std::string message, MessageIcon icon = MessageIcon::Stop) {
    StartupOutcome outcome;
    outcome.message = std::move(message);
    outcome.icon = outcome.message.empty() ? MessageIcon::None : icon;
    return outcome;
}

// The message of a failed connection, with what the user can do about a port below it.
StartupOutcome SetupFailed(const link::SetupResult& result, const BackupConfig& config) {
    return Failed(link::SetupFailureText(link::Program::Backup, result, platform::cp932ToUtf8Lossy(config.name1)));
}

StartupOutcome ConnectOverLan(link::Link& link, const BackupConfig& config, const PortChoice& port,
                              const Progress& progress) {
    link::LoginSettings& login = link.loginSettings();
    login.deviceName = config.kiki;
    login.captureFirmware = true;
    login.firmwareLength = config.numLen;
    const link::SetupResult result = link::ConnectLan(link, link::LanSetup{port.address});
    if (result.outcome != link::SetupOutcome::Connected) return SetupFailed(result, config);
    Log(progress, "telnet open\r\n");
    StartupOutcome outcome;
    outcome.versionText = link.telnetFirmwareVersion();
    if (VersionNumber(link.telnetServerVersion()) < config.telVer) return Failed(kLanVersionTooOld);
    outcome.connected = true;
    return outcome;
}

StartupOutcome ConnectOverSerial(link::Link& link, const BackupConfig& config, const PortChoice& port,
                                 const Progress& progress) {
    link::SerialSetup setup;
    setup.program = link::Program::Backup;
    setup.comNumber = port.comNumber;
    setup.fixedPort = port.fixedPort;
    setup.alwaysScan = config.autoScan == 1;
    setup.deviceName = config.kiki;
    setup.versionLength = config.numLen;
    setup.settle = port.settle;
    setup.onPortOpened = [&progress] { Log(progress, "Com Open\r\n"); };

    const link::SetupResult result = link::ConnectSerial(link, setup);
    if (result.outcome != link::SetupOutcome::Connected) {
        StartupOutcome failed = SetupFailed(result, config);
        failed.firmwareLoader = result.firmwareLoader;
        return failed;
    }
    StartupOutcome outcome;
    outcome.connected = true;
    outcome.versionText = result.serialVersion;
    return outcome;
}

}  // namespace

double VersionNumber(const std::string& versionText) {
    if (versionText.size() <= kVersionPrefixLength) return 0;
    return platform::parseDecimal(std::string_view(versionText).substr(kVersionPrefixLength));
}

StartupOutcome RunBackupStartup(link::Link& link, const BackupConfig& config, const PortChoice& port,
                                const Progress& progress) {
    link.setRetryCount(config.retry);
    link.setUsesTelnet(port.lan);
    link.setEventLog([progress](std::string_view line) { Log(progress, line); });
    Log(progress, "Version Up Proguram\r\n");

    StartupOutcome outcome = port.lan ? ConnectOverLan(link, config, port, progress)
                                      : ConnectOverSerial(link, config, port, progress);
    if (!outcome.connected) {
        // A RETRY that lets no command through is named below the message.
        if (config.retry < 1 && !outcome.message.empty())
            outcome.message =
                platform::WithCauseLine(std::move(outcome.message),
                                        platform::NoAttemptLine(config.path, config.retry, config.retryText,
                                                                config.language, config.retryOption));
        return outcome;
    }
    if (VersionNumber(outcome.versionText) < config.frmVer) {
        StartupOutcome gated = Failed(kFirmwareTooOld, MessageIcon::Exclamation);
        gated.versionText = outcome.versionText;
        return gated;
    }
    // The device's identity, read only: another program in a session with this device, over either
    // transport, refuses the start before anything is read or written; a device that does not tell it is no
    // connection to go on with.
    const bool identified = link.SendEchoedCommand(link::kIdentityCommand, kIdentityTimeoutMs,
                                                   link::kExpectPrompt) == link::kResultOk;
    if (!identified || !link.claimIdentity(link::LanMacOf(link.reply()))) {
        StartupOutcome refused =
            Failed(identified ? link::IdentityInUseText(link.identityInUse()) : std::string(kNotIdentified));
        // Logged out, so that the console is left as it was found (the serial one back in its AT mode).
        CloseBackupLink(link, false);
        return refused;
    }
    return outcome;
}

bool CloseBackupLink(link::Link& link, bool restarted) {
    const bool answered = restarted || link.SendCommand("exit\r", kExitTimeoutMs, link::kExpectOk) == 1;
    link.Close();
    return answered;
}

}  // namespace kvx::backup
