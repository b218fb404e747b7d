#include "settings/areas/shell_startup.h"

#include "link/connection_setup.h"
#include "link/device_identity.h"
#include "link/expect_code.h"
#include "platform/config_file_check.h"
#include "platform/cp932.h"
#include "settings/engine/device_exchange.h"
#include "settings/engine/settings_record.h"

namespace kvx::settings {

namespace {

constexpr const char* kLanVersionTooOld =
    "現在のバージョンではＬＡＮ経由による設定はできません。\r\nシリアル経由で行ってください。";
constexpr const char* kNoVersionInfo = "バージョン情報の取得に失敗しました。";
constexpr const char* kFirmwareTooOld = "現在のバージョンでは設定できません。";
constexpr const char* kStartFailed = "起動に失敗しました。";

StartupResult Failed(std::string message, std::string_view failedCommand = {}) {
    StartupResult result;
    result.message = std::move(message);
    result.failedCommand = failedCommand;
    return result;
}

// The message of a failed connection, with what the user can do about a port below it; the device name in
// it is shown decoded.
std::string SetupFailed(const link::SetupResult& result, const ShellConfig& config) {
    return link::SetupFailureText(link::Program::Settings, result, platform::cp932ToUtf8Lossy(config.deviceName));
}

// Serial: the scan or the fixed port, the probes, "ATT1\r" and the lone "\r" (all inside ConnectSerial).
// `firmwareLoader` tells whether the probes found the device in its firmware loader.
std::string ConnectOverSerial(link::Link& link, const ShellConfig& config, const StartupPort& port,
                              bool& firmwareLoader) {
    link::SerialSetup setup;
    setup.program = link::Program::Settings;
    setup.comNumber = port.comNumber;
    setup.fixedPort = port.fixedPort;
    setup.settle = port.settle;
    setup.alwaysScan = config.autoScan == 1 && port.fixedPort.empty();
    setup.deviceName = config.deviceName;
    setup.versionLength = config.versionLength;
    const link::SetupResult result = link::ConnectSerial(link, setup);
    firmwareLoader = result.firmwareLoader;
    if (result.outcome != link::SetupOutcome::Connected) return SetupFailed(result, config);
    return {};
}

// LAN: the login attempts, then the telnet server's version against TEL_VER.
std::string ConnectOverLan(link::Link& link, const ShellConfig& config, const std::string& address) {
    link.loginSettings().deviceName = config.deviceName;
    const link::SetupResult result = link::ConnectLan(link, link::LanSetup{address});
    if (result.outcome != link::SetupOutcome::Connected) return SetupFailed(result, config);
    if (VersionNumber(link.telnetServerVersion()) < config.telnetMinimum) return kLanVersionTooOld;
    return {};
}

// The exchange of the start-up's reads, keeping the command of the last one (named when the start-up fails).
class StartupExchange final : public DeviceExchange {
  public:
    explicit StartupExchange(link::Link& link) : link_(link) {}
    int send(std::string_view command, unsigned timeoutMs, unsigned expectCode) override {
        lastCommand = command;
        return link_.send(command, timeoutMs, expectCode);
    }
    std::string_view reply() const override { return link_.reply(); }

    std::string lastCommand;

  private:
    LinkExchange link_;
};

}  // namespace

namespace {

StartupResult Connect(link::Link& link, const ShellConfig& config, const StartupPort& port) {
    link.setUsesTelnet(port.lan);

    StartupResult result;
    bool firmwareLoader = false;
    const std::string failure = port.lan ? ConnectOverLan(link, config, port.address)
                                         : ConnectOverSerial(link, config, port, firmwareLoader);
    if (!failure.empty()) {
        result = Failed(failure);
        result.firmwareLoader = firmwareLoader;
        return result;
    }

    StartupExchange exchange(link);
    if (ReadVersionInfo(exchange, result.versions) != 0) return Failed(kNoVersionInfo, exchange.lastCommand);
    CopyPart(workRecord(), deviceRecord(), RecordPart::kMain);
    // Another program in a session with this device, over either transport: nothing is changed here.
    if (!link.claimIdentity(link::MacIdentity(result.versions.lanMac))) {
        // Logged out, so that the console is left as it was found (the serial one back in its AT mode).
        link.SendCommand("exit\r", kShortTimeoutMs, link::kExpectOk);
        return Failed(link::IdentityInUseText(link.identityInUse()));
    }

    if (VersionNumber(result.versions.firmware) < config.firmwareMinimum) return Failed(kFirmwareTooOld);
    constexpr std::string_view kTimeoutDisable = "timeout disable\r";
    if (link.SendEchoedCommand(kTimeoutDisable, kShortTimeoutMs, link::kExpectPrompt) != link::kResultOk)
        return Failed(kStartFailed, kTimeoutDisable);
    result.connected = true;
    return result;
}

}  // namespace

StartupResult RunShellStartup(link::Link& link, const ShellConfig& config, const StartupPort& port) {
    link.setRetryCount(config.retry);
    StartupResult result = Connect(link, config, port);
    if (result.connected) return result;
    // Below the message: a file that gives no values, and a RETRY that lets no command through.
    result.message = platform::WithCauseLine(std::move(result.message), config.unusableLine);
    if (config.retry < 1)
        result.message = platform::WithCauseLine(
            std::move(result.message), platform::NoAttemptLine(config.path, config.retry, config.retryText,
                                                               config.language, config.retryOption));
    return result;
}

}  // namespace kvx::settings
