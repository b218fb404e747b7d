// The telnet half of the link: connection, sending, and the receive path that separates telnet option
// commands from data, answers the options, and feeds data either to the byte matching (a command is pending)
// or to the login detection (no command pending).
#include <array>

#include "link/link.h"
#include "link/text_ops.h"

namespace kvx::link {

namespace {

constexpr unsigned char kIac = kTelnetIac, kWill = 0xFB, kWont = 0xFC, kDo = 0xFD, kDont = 0xFE;
constexpr unsigned char kOptEcho = 1, kOptSuppressGoAhead = 3, kOptStatus = 5, kOptNaws = 31,
                        kOptToggleFlowControl = 33, kOptLinemode = 34;

// Answers that do not depend on the echo negotiation state.
struct FixedAnswer {
    unsigned char command, option, answerCommand;
};
constexpr std::array<FixedAnswer, 6> kFixedAnswers = {{
    {kWill, kOptEcho, kDo},
    {kWill, kOptStatus, kDont},
    {kWont, kOptLinemode, kDont},
    {kDo, kOptNaws, kWont},
    {kDo, kOptToggleFlowControl, kWont},
    {kDont, kOptEcho, kWont},
}};

}  // namespace

int Link::TelnetConnect(std::string_view address) {
    telnet_.close();
    {
        std::lock_guard lock(mutex_);
        telnetBuffer_.allocate();
        telnetConnected_ = false;
        telnetConnectFailed_ = false;
        telnetLost_ = false;
        drainBeforeNext_ = false;  // a new connection has no answer of an earlier attempt on its way
        telnetScanner_ = TelnetScanner();
        loginResult_ = kLoginUndecided;
        loginRequested_ = false;
        loginPromptSeen_ = false;
        echoState_ = 0;
        telnetCommandPending_ = false;
        telnetBuffer_.clear();
        std::string host;
        unsigned short port = 0;
        peer_ =
            "telnet " + (TelnetSocket::ParseAddress(address, host, port) ? host + ":" + std::to_string(port)
                                                                         : std::string(address));
    }
    const int started = telnet_.connect(address);
    if (started != TelnetSocket::kUnusableAddress) return started;
    // An address that is not an IPv4 address can never connect: the attempt fails at once, as a refused
    // connection does.
    std::lock_guard lock(mutex_);
    telnetConnectFailed_ = true;
    return 1;
}

int Link::TelnetSend(std::string_view data) {
    {
        std::lock_guard lock(mutex_);
        if (!telnetConnected_) return 0;
        telnetBuffer_.clear();
    }
    observe(TrafficDirection::Sent, data);
    return telnet_.send(data);
}

int Link::TelnetClose() {
    // After a login the device may still be reading what was written last (a revert, "timeout enable",
    // "exit"): the connection is half-closed and read to its end, so that it reads every line. A login that
    // did not complete has nothing of the sort on its way.
    constexpr auto kCloseLimit = std::chrono::milliseconds(2000);
    bool loggedIn = false;
    {
        std::lock_guard lock(mutex_);
        loggedIn = loginResult_ == kLoginDone;
    }
    if (loggedIn) telnet_.closeGracefully(kCloseLimit);
    else telnet_.close();
    releaseDeviceLocks(true);
    std::lock_guard lock(mutex_);
    telnetConnected_ = false;
    telnetBuffer_.release();
    return 1;
}

int Link::echoState() const {
    std::lock_guard lock(mutex_);
    return echoState_;
}

int Link::loginResult() const {
    std::lock_guard lock(mutex_);
    return loginResult_;
}

void Link::onTelnetConnect(bool connected) {
    std::vector<std::string> log;
    {
        std::lock_guard lock(mutex_);
        telnetConnected_ = connected;
        telnetConnectFailed_ = !connected;
        if (connected) log.emplace_back("connect ok\r\n");
        notifyWaiters();
    }
    emitLog(log);
}

void Link::onTelnetClosed() {
    std::lock_guard lock(mutex_);
    telnetLost_ = true;
    telnetConnected_ = false;
    finishWait();
}

void Link::onTelnetBytes(const char* data, std::size_t size) {
    observe(TrafficDirection::Received, std::string_view(data, size));
    std::string answers;
    std::vector<std::string> log;
    {
        std::lock_guard lock(mutex_);
        receivedBytes_ += size;
        ++readNumber_;
        for (std::size_t i = 0; i < size; ++i) telnetOnByte(static_cast<unsigned char>(data[i]), answers, log);
        if (draining_) notifyWaiters();
    }
    // The answers go out before the login is woken: the device receives them ahead of the password, in the
    // order in which the options and "Password: " arrived.
    if (!answers.empty()) {
        observe(TrafficDirection::Sent, answers);
        telnet_.send(answers);
    }
    {
        std::lock_guard lock(mutex_);
        if (loginPromptSeen_ && !loginRequested_) {
            loginRequested_ = true;
            notifyWaiters();
        }
    }
    emitLog(log);
}

void Link::telnetOnByte(unsigned char byte, std::string& answers, std::vector<std::string>& log) {
    // A command is taken at its own length (telnet_command.h); only option commands are answered, and IAC
    // IAC is the data byte 255.
    switch (telnetScanner_.take(byte)) {
        case TelnetScanner::Step::Partial: return;
        case TelnetScanner::Step::Command:
            if (telnetScanner_.command().size() == 3) telnetNegotiate(answers);
            log.emplace_back("IAC data\r\n");
            return;
        case TelnetScanner::Step::Data: break;
    }
    if (!telnetBuffer_.allocated()) return;
    const bool pending = telnetCommandPending_ && !draining_;
    if (!acceptByte(Transport::Telnet, telnetBuffer_, static_cast<char>(byte), pending) || telnetCommandPending_ ||
        draining_)
        return;
    if (loginResult_ == kLoginUndecided && !loginPromptSeen_ && telnetBuffer_.endsWith("Password: ", false))
        loginPromptSeen_ = true;
}

// Answers one collected option triple. Sending an answer is a write like any other: it forgets the bytes
// received so far, which at this point are only the device's greeting.
void Link::telnetNegotiate(std::string& answers) {
    const std::string& triple = telnetScanner_.command();
    const auto command = static_cast<unsigned char>(triple[1]);
    const auto option = static_cast<unsigned char>(triple[2]);
    unsigned char answer = 0;
    for (const auto& fixed : kFixedAnswers)
        if (fixed.command == command && fixed.option == option) answer = fixed.answerCommand;

    if (command == kWill && option == kOptSuppressGoAhead && (echoState_ == 0 || echoState_ == 2)) {
        answer = kDo;
        echoState_ = echoState_ == 0 ? 1 : 3;
    } else if (command == kDo && option == kOptEcho && echoState_ == 1) {
        answer = kWill;
        echoState_ = 2;
    }
    if (answer == 0 || !telnetConnected_) return;
    answers.push_back(static_cast<char>(kIac));
    answers.push_back(static_cast<char>(answer));
    answers.push_back(static_cast<char>(option));
    telnetBuffer_.clear();
}

}  // namespace kvx::link
