// The administrator login over telnet: wait for the device's "Password: ", answer it with the password
// (the built-in one unless LoginSettings names another), check that the expected device answered and keep
// its version texts, then raise the session to administrator with "administrator\r" and the password again;
// a refusal notes its stage. The steps run on the thread that called WaitForLogin; the reader thread only
// delivers the bytes.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "link/connection_setup.h"
#include "link/link.h"
#include "link/text_ops.h"

namespace kvx::link {

namespace {

constexpr unsigned kLoginStepTimeoutMs = 5000;
constexpr std::size_t kGreetingBytes = 250;
constexpr std::size_t kServerVersionLength = 13;

// The characters that follow marker in text, at most length of them; empty when marker is absent.
std::string TextAfter(std::string_view text, std::string_view marker, std::size_t length) {
    const int at = FindText(text, marker, kFindAnywhere);
    if (at == 0) return {};
    const std::size_t from = static_cast<std::size_t>(at - 1) + marker.size();
    return std::string(text.substr(from, length));
}

// Why a connection did not come about: refused, or the system's word for it.
std::string ConnectionFailure(const std::string& address, int error) {
    if (error == ECONNREFUSED) return "connection refused by " + address;
    if (error == 0) return address + " is not an IPv4 address with an optional port";
    return "no connection to " + address + " (" + std::strerror(error) + ")";
}

}  // namespace

int Link::WaitForLogin(std::string_view address) {
    const std::string shown(address);
    if (TelnetConnect(address) != 1) {
        fault_ = {FaultKind::NoConnection, "no socket could be made for " + shown};
        return 0;
    }

    std::vector<std::string> log;
    std::unique_lock lock(mutex_);
    const auto deadline = std::chrono::steady_clock::now() + login_.promptTimeout;
    // A refused connection or a peer that hangs up can never log in: stop waiting at once.
    waitUntil(lock, deadline, [this] { return loginRequested_ || telnetConnectFailed_ || telnetLost_; });
    if (!loginRequested_) {
        loginResult_ = kLoginTimedOut;
        fault_ = telnetConnectFailed_
                     ? LinkFault{FaultKind::NoConnection, ConnectionFailure(shown, telnet_.connectError())}
                 : telnetLost_
                     ? LinkFault{FaultKind::Lost, shown + " closed the connection before its login prompt"}
                     : LinkFault{FaultKind::NoAnswer, "no answer from " + shown + " (telnet) within " +
                                                          SecondsText(login_.promptTimeout)};
        return -1;
    }
    lock.unlock();
    loginRefusedAt_ = LoginStage::None;
    const int result = runLoginSteps(log);
    emitLog(log);
    lock.lock();
    // A stage that got no answer at all because the device hung up was not refused: the line was lost. (A
    // device that refuses a password says so, then hangs up.)
    if (result == kLoginRefused && telnetLost_ && replyBytes().empty()) {
        loginResult_ = kLoginTimedOut;
        fault_ = {FaultKind::Lost, shown + " closed the connection during the login"};
        return -1;
    }
    loginResult_ = result;
    if (result == kLoginRefused) fault_ = {FaultKind::LoginRefused, LoginRefusalCause(loginRefusedAt_)};
    if (result == kLoginWrongDevice)
        fault_ = {FaultKind::WrongDevice,
                  WrongDeviceCause(reply().substr(0, kGreetingBytes), login_.deviceName)};
    switch (result) {
        case kLoginDone: return 1;
        case kLoginWrongDevice: return -2;
        default: return -3;
    }
}

int Link::runLoginSteps(std::vector<std::string>& log) {
    const std::string password = login_.password + "\r";
    // The password's writes are marked secret for the traffic observer.
    const auto sendPassword = [this, &password](unsigned code) {
        sendingSecret_ = true;
        const int result = TelnetCommand(password, kLoginStepTimeoutMs, code);
        sendingSecret_ = false;
        return result;
    };
    if (sendPassword(kTelnetUserPrompt) < 1) {
        loginRefusedAt_ = LoginStage::FirstPassword;
        log.emplace_back("Local Password Check ERROR\r\n");
        return kLoginRefused;
    }
    const std::string_view greeting = reply().substr(0, kGreetingBytes);
    if (FindText(greeting, login_.deviceName, kFindAnywhere) == 0) {
        log.emplace_back("Check ERROR\r\n");
        return kLoginWrongDevice;
    }
    if (login_.captureFirmware) {
        const auto length = static_cast<std::size_t>(std::max(0, login_.firmwareLength));
        telnetFirmwareVersion_ = TextAfter(greeting, "Farmware ", length);
    }
    telnetServerVersion_ = TextAfter(greeting, "Telnet Server ", kServerVersionLength);
    {
        std::lock_guard lock(mutex_);
        telnetBuffer_.clear();
    }
    log.emplace_back("Local Password Check OK\r\n");

    if (TelnetCommand("administrator\r", kLoginStepTimeoutMs, kTelnetPassword) < 1) {
        loginRefusedAt_ = LoginStage::AdministratorCommand;
        log.emplace_back("administrator Password Input ERROR\r\n");
        return kLoginRefused;
    }
    if (sendPassword(kTelnetAdminPrompt) < 1) {
        loginRefusedAt_ = LoginStage::AdministratorPassword;
        log.emplace_back("administrator Password Check ERROR\r\n");
        return kLoginRefused;
    }
    log.emplace_back("administrator Password Check OK\r\n");
    return kLoginDone;
}

}  // namespace kvx::link
