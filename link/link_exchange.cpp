// The exchange: retry loop, one attempt, the wait, and the byte matching that decides it.
#include <algorithm>
#include <cstring>

#include "link/device_refusal.h"
#include "link/link.h"
#include "link/reply_matcher.h"
#include "platform/com_port.h"

namespace kvx::link {

namespace {

// Whether an echo that ends at `start` of `text` stands as a whole line: it starts the text, a line or
// directly follows a prompt ("# ", ">", "#"); the same letters at the end of a longer line (a value that ends
// in a command's words, in a late answer to an earlier command) are not the echo.
bool StartsEchoLine(std::string_view text, std::size_t start) {
    const std::string_view before = text.substr(0, start);
    return before.empty() || before.ends_with('\n') || before.ends_with('\r') || before.ends_with("# ") ||
           before.ends_with('>') || before.ends_with('#');
}

// Whether the received text ends with the echo of a command line, `echo` being "cmd\r\n". The device ends its
// echo with CR LF, or echoes the CR it was sent and then starts its answer with CR LF ("cmd\r\r\n"); both are
// the echo, so that a console of either kind works. The echo is a whole line (StartsEchoLine).
bool EndsWithEcho(std::string_view text, std::string_view echo) {
    if (!text.ends_with('\n')) return false;
    std::size_t start = std::string_view::npos;
    if (text.ends_with(echo)) {
        start = text.size() - echo.size();
    } else {
        const std::string_view line = echo.substr(0, echo.size() - 1);  // "cmd\r"
        if (text.ends_with("\r\r\n") && text.substr(0, text.size() - 2).ends_with(line))
            start = text.size() - 2 - line.size();
    }
    return start != std::string_view::npos && StartsEchoLine(text, start);
}

// Whether the received text is the echo's line and CR with the answer's first byte right behind it, no LF
// between ("cmd\rエラー"): a console that echoes the CR it was sent may start its answer at once. True for
// the last byte only when it is neither CR nor LF (those are EndsWithEcho's two shapes).
bool EndsWithEchoCrAndByte(std::string_view text, std::string_view echo) {
    if (text.size() < 2 || text.back() == '\n' || text.back() == '\r') return false;
    const std::string_view line = echo.substr(0, echo.size() - 1);  // "cmd\r"
    const std::string_view head = text.substr(0, text.size() - 1);
    return head.ends_with(line) && StartsEchoLine(head, head.size() - line.size());
}

}  // namespace

Link::Link()
    : reply_(ReceiveBuffer::kCapacity + 1, '\0'),
      serial_([this](const char* d, std::size_t n) { onSerialBytes(d, n); }, [this] { onSerialHangup(); }),
      telnet_([this](const char* d, std::size_t n) { onTelnetBytes(d, n); },
              [this](bool ok) { onTelnetConnect(ok); }, [this] { onTelnetClosed(); }) {
    resolvePort_ = [](std::string_view name) { return platform::resolveComPort(name, nullptr); };
}

Link::~Link() {
    serial_.close();
    telnet_.close();
}

void Link::setRetryCount(int count) {
    std::lock_guard lock(mutex_);
    retryCount_ = count;
}
int Link::retryCount() const {
    std::lock_guard lock(mutex_);
    return retryCount_;
}
void Link::setUsesTelnet(bool telnet) {
    std::lock_guard lock(mutex_);
    usesTelnet_ = telnet;
}
bool Link::usesTelnet() const {
    std::lock_guard lock(mutex_);
    return usesTelnet_;
}
void Link::setPortResolver(std::function<std::string(std::string_view)> resolver) {
    resolvePort_ = std::move(resolver);
}
void Link::setWaitPump(WaitPump* pump) {
    std::lock_guard lock(mutex_);
    pump_ = pump;
}
void Link::setEventLog(std::function<void(std::string_view)> log) { log_ = std::move(log); }

int Link::addTrafficObserver(TrafficObserver observer) {
    traffic_.emplace_back(nextObserverId_, std::move(observer));
    return nextObserverId_++;
}
void Link::removeTrafficObserver(int id) {
    std::erase_if(traffic_, [id](const auto& entry) { return entry.first == id; });
}
void Link::observe(TrafficDirection direction, std::string_view bytes) const {
    const bool secret = direction == TrafficDirection::Sent && sendingSecret_;
    for (const auto& [id, observer] : traffic_) observer(direction, bytes, secret);
}

std::string Link::peer() const {
    std::lock_guard lock(mutex_);
    return peer_;
}

std::string_view Link::reply() const { return std::string_view(reply_.data()); }

int Link::SendCommand(std::string_view command, unsigned timeoutMs, unsigned expectCode) {
    const Transport transport = usesTelnet() ? Transport::Telnet : Transport::Serial;
    const unsigned code = TranslateExpectCode(expectCode, transport);
    return retryLoop(transport, command, timeoutMs, code) == kResultOk ? 1 : 0;
}

int Link::SendEchoedCommand(std::string_view command, unsigned timeoutMs, unsigned expectCode) {
    const Transport transport = usesTelnet() ? Transport::Telnet : Transport::Serial;
    const unsigned code = TranslateExpectCode(expectCode, transport);
    return retryLoop(transport, command, timeoutMs, code, true);
}

int Link::SerialCommand(std::string_view command, unsigned timeoutMs, unsigned code) {
    return retryLoop(Transport::Serial, command, timeoutMs, code);
}
int Link::TelnetCommand(std::string_view command, unsigned timeoutMs, unsigned code) {
    return retryLoop(Transport::Telnet, command, timeoutMs, code);
}
int Link::SerialSendWait(std::string_view command, unsigned timeoutMs, unsigned code) {
    const int result = sendWait(Transport::Serial, command, timeoutMs, LowCode(code));
    noteCommandFault(command, result, 1, timeoutMs);
    return result;
}
int Link::TelnetSendWait(std::string_view command, unsigned timeoutMs, unsigned code) {
    const int result = sendWait(Transport::Telnet, command, timeoutMs, LowCode(code));
    noteCommandFault(command, result, 1, timeoutMs);
    return result;
}

void Link::noteCommandFault(std::string_view command, int result, int attempts, unsigned timeoutMs) {
    if (result == kResultOk) return;
    // The login password is never quoted.
    const std::string_view shown = sendingSecret_ ? std::string_view("********") : command;
    LinkFault fault = interrupted_ ? InterruptedFault(shown)
                                   : CommandFault(shown, result, attempts, std::chrono::milliseconds(timeoutMs));
    if (fault.kind != FaultKind::None) fault_ = std::move(fault);
}

int Link::retryLoop(Transport transport, std::string_view command, unsigned timeoutMs, unsigned code,
                    bool awaitEcho) {
    const int attempts = retryCount();
    if (attempts < 1) return kResultNoAttempt;
    int result = kResultTimeout;
    int made = 0;
    for (int i = 0; i < attempts; ++i) {
        result = sendWait(transport, command, timeoutMs, LowCode(code), awaitEcho);
        ++made;
        if (result == kResultOk || IsSingleAttempt(code) || interrupted_) break;
    }
    // The error word behind the echo ends the wait only with the awaited terminator; a refusal without it
    // runs into the time-out, yet the device answered: the fault says that it refused the command.
    bool echoed = false;
    {
        std::lock_guard lock(mutex_);
        echoed = echoSeen_;
    }
    const bool refused = result == kResultTimeout && awaitEcho && echoed && !AnswerHoldsData(command) &&
                         RefusedByDevice(result, replyBytes());
    noteCommandFault(command, refused ? kResultDeviceError : result, made, timeoutMs);
    return result;
}

int Link::writeCommand(Transport transport, std::string_view command) {
    if (transport == Transport::Serial) return SerialWrite(command) < 1 ? kResultNotWritten : kResultOk;
    return TelnetSend(command) < 1 ? kResultNotWritten : kResultOk;
}

int Link::sendWait(Transport transport, std::string_view command, unsigned timeoutMs, unsigned code,
                   bool awaitEcho) {
    {
        std::unique_lock lock(mutex_);
        if (drainBeforeNext_) drainLine(lock, transport);
        drainBeforeNext_ = false;
        echo_.clear();
        echoSeen_ = false;
        errorWordRule_ = ErrorWordRule::LineStart;
        if (awaitEcho && command.ends_with('\r') && command.size() > 1) {
            echo_ = std::string(command.substr(0, command.size() - 1)) + "\r\n";
            if (!AnswerHoldsData(command)) errorWordRule_ = ErrorWordRule::Anywhere;
        }
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    {
        std::lock_guard lock(mutex_);
        pendingCode_ = code;
        linkState_ = kStateWaiting;
        // The outcome is reset before the write, so a reply that is matched at once cannot lose its signal.
        done_ = false;
        if (transport == Transport::Serial) serialMatching_ = true;
        else telnetCommandPending_ = true;
    }
    if (writeCommand(transport, command) != kResultOk) {
        std::lock_guard lock(mutex_);
        telnetCommandPending_ = false;
        echo_.clear();
        drainBeforeNext_ = true;
        return kResultNotWritten;
    }

    std::unique_lock lock(mutex_);
    waitUntil(lock, deadline, [this] { return done_; });
    // A time-out, or the far end went away: whatever arrived stays readable.
    if (linkState_ == kStateWaiting) linkState_ = kStateTimedOut;
    const ReceiveBuffer& buffer = transport == Transport::Serial ? serialBuffer_ : telnetBuffer_;
    const std::string_view received = buffer.text();
    std::memcpy(reply_.data(), received.data(), received.size());
    reply_[received.size()] = '\0';
    replySize_ = received.size();
    if (transport == Transport::Telnet) telnetCommandPending_ = false;
    echo_.clear();

    int result = kResultOk;
    switch (linkState_) {
        case kStateTimedOut: result = kResultTimeout; break;
        case kStateDeviceError: result = kResultDeviceError; break;
        case kStateOverflow: result = kResultOverflow; break;
        default: break;
    }
    drainBeforeNext_ = result != kResultOk;
    return result;
}

void Link::drainLine(std::unique_lock<std::mutex>& lock, Transport transport) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kQuiet = std::chrono::milliseconds(100);
    constexpr auto kLimit = std::chrono::milliseconds(2000);
    ReceiveBuffer& buffer = transport == Transport::Serial ? serialBuffer_ : telnetBuffer_;
    const auto gone = [this, transport] { return transport == Transport::Serial ? serialLost_ : telnetLost_; };
    const auto limit = Clock::now() + kLimit;
    draining_ = true;
    while (!gone()) {
        buffer.clear();
        const std::uint64_t before = receivedBytes_;
        const auto now = Clock::now();
        if (now >= limit) break;
        waitUntil(lock, std::min(now + kQuiet, limit), [&] { return receivedBytes_ != before || gone(); });
        if (receivedBytes_ == before) break;
    }
    draining_ = false;
    buffer.clear();
}

bool Link::acceptByte(Transport transport, ReceiveBuffer& buffer, char byte, bool pending) {
    ++receivedBytes_;
    // Once the reply is complete, what follows (an answer sent twice, a late one) is no part of it, however
    // quickly it arrives behind it; the next write clears the buffer anyway. Only the rest of the read that
    // completed the answer of a command whose answer is its outcome still counts: a refusal the device sent
    // behind its prompt in the same answer makes the answer a refusal.
    if (pending && done_) {
        if (readNumber_ == doneRead_ && errorWordRule_ == ErrorWordRule::Anywhere &&
            linkState_ == kStateTerminator && buffer.store(byte))
            matchByte(transport, buffer);
        return true;
    }
    const bool awaitingEcho = pending && !echo_.empty() && !echoSeen_;
    // Before the echo only its own length matters: older bytes make room instead of overflowing the reply.
    // (The echo may be one byte longer than echo_: see EndsWithEcho.)
    if (awaitingEcho && buffer.full()) buffer.keepLast(echo_.size() + 1);
    if (!buffer.store(byte)) {
        // The reply does not fit: it fails instead of being cut silently.
        if (pending && !buffer.seen.overflow && linkState_ == kStateWaiting) {
            linkState_ = kStateOverflow;
            finishWait();
        }
        buffer.seen.overflow = true;
        return false;
    }
    if (!pending) return true;
    if (awaitingEcho) {
        const bool wholeEcho = EndsWithEcho(buffer.text(), echo_);
        const bool answerByte = !wholeEcho && EndsWithEchoCrAndByte(buffer.text(), echo_);
        if (wholeEcho || answerByte) {
            // The reply holds the echo as "cmd\r\n" whichever way it ended, so that its readers see one form;
            // the terminator matching goes on from there, with the answer's first byte when it came behind
            // the echo's CR.
            buffer.clear();
            for (const char c : echo_) buffer.store(c);
            echoSeen_ = true;
            if (answerByte) {
                buffer.store(byte);
                matchByte(transport, buffer);
            }
        }
        return true;
    }
    matchByte(transport, buffer);
    return true;
}

void Link::waitUntil(std::unique_lock<std::mutex>& lock, std::chrono::steady_clock::time_point deadline,
                     const std::function<bool()>& done) {
    if (waitLimit_) deadline = std::min(deadline, *waitLimit_);
    // An interruption ends the wait as a time-out would, now.
    const auto ended = [&] { return interrupted_ || done(); };
    WaitPump* pump = pump_;
    if (pump && pump->servesCurrentThread()) {
        lock.unlock();
        pump->pumpUntil(deadline, [&] {
            std::lock_guard inner(mutex_);
            return ended();
        });
        lock.lock();
        return;
    }
    changed_.wait_until(lock, deadline, ended);
}

void Link::interrupt() {
    {
        std::lock_guard lock(mutex_);
        interrupted_ = true;
    }
    notifyWaiters();
}

void Link::pauseFor(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    waitUntil(lock, std::chrono::steady_clock::now() + duration, [] { return false; });
}

void Link::setWaitLimit(std::optional<std::chrono::steady_clock::time_point> limit) {
    std::lock_guard lock(mutex_);
    waitLimit_ = limit;
}

void Link::notifyWaiters() {
    changed_.notify_all();
    if (pump_) pump_->wake();
}

void Link::emitLog(std::vector<std::string>& lines) {
    if (log_)
        for (const auto& line : lines) log_(line);
    lines.clear();
}

void Link::finishWait() {
    if (!done_) doneRead_ = readNumber_;
    done_ = true;
    notifyWaiters();
}

void Link::matchByte(Transport transport, ReceiveBuffer& buffer) {
    if (MatchReplyByte(transport, pendingCode_, errorWordRule_, buffer, linkState_)) finishWait();
}

// ---- serial ------------------------------------------------------------------------------------------------

int Link::Close() { return usesTelnet() ? TelnetClose() : SerialClose(); }

int Link::SerialOpen(std::string_view portName) {
    {
        std::lock_guard lock(mutex_);
        serialBuffer_.allocate();
        serialLost_ = false;
        drainBeforeNext_ = false;  // a new connection has no answer of an earlier attempt on its way
    }
    const std::string path = resolvePort_(portName);
    {
        std::lock_guard lock(mutex_);
        peer_ = "serial " + (path.empty() ? std::string(portName) : path);
    }
    const int result = serial_.open(path);
    serialOpenFailure_ = result == SerialPort::kOpened
                             ? platform::PortOpenFailure{}
                             : platform::DiagnosePortOpen(std::string(portName), path, serial_.lastOpenError(),
                                                          serial_.lastOpenLockHeld());
    if (result != SerialPort::kOpened)
        fault_ = {serialOpenFailure_.problem == platform::PortProblem::InUse ? FaultKind::InUse
                                                                             : FaultKind::NoConnection,
                  platform::DescribePortFailure(serialOpenFailure_, platform::Language::English)};
    return result;
}

int Link::SerialWrite(std::string_view data) {
    {
        std::lock_guard lock(mutex_);
        serialBuffer_.clear();
        if (serialLost_) return -1;
    }
    observe(TrafficDirection::Sent, data);
    return serial_.write(data);
}

int Link::SerialClose() {
    const int result = serial_.close();
    releaseDeviceLocks(false);
    std::lock_guard lock(mutex_);
    serialBuffer_.release();
    return result;
}

void Link::onSerialBytes(const char* data, std::size_t size) {
    observe(TrafficDirection::Received, std::string_view(data, size));
    std::lock_guard lock(mutex_);
    ++readNumber_;
    for (std::size_t i = 0; i < size; ++i)
        if (!acceptByte(Transport::Serial, serialBuffer_, data[i], serialMatching_ && !draining_)) break;
    if (draining_) notifyWaiters();
}

void Link::onSerialHangup() {
    std::lock_guard lock(mutex_);
    serialLost_ = true;
    finishWait();
}

}  // namespace kvx::link
