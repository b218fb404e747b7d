/*
 * Runs a single-threaded event loop over an optional serial pseudo terminal, at most one telnet
 * connection at a time, and a descriptor for the stop signals. start opens the endpoints the
 * options enable and prints their names, then "ready". Each pass of run first polls every
 * descriptor, waiting no longer than the earliest channel, console or restart timer. It then
 * serves I/O, accepts a client only while none is connected, handles a pending restart request,
 * fires due timers and drops closed connections. SIGTERM or SIGINT ends run.
 */
#include "sim/simulator.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

#include "sim/pseudo_terminal.h"

namespace kvx::sim {
namespace {

constexpr std::size_t kReadChunk = 4096;
// At most this much is read from one peer per pass of the event loop, so that a flood is handled in bounded
// pieces (and the answers it causes are queued, and bounded, between them).
constexpr std::size_t kReadPerPass = 64 * 1024;

// The stop signals are blocked so their default action never runs and they are seen only through
// the signalfd. SIGPIPE is ignored so a write to a peer that has gone fails with an error instead
// of ending the process.
UniqueFd openSignalFd() {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    if (::sigprocmask(SIG_BLOCK, &stopSignals, nullptr) != 0) {
        throw std::system_error(errno, std::generic_category(), "sigprocmask");
    }
    ::signal(SIGPIPE, SIG_IGN);
    UniqueFd fd(::signalfd(-1, &stopSignals, SFD_CLOEXEC | SFD_NONBLOCK));
    if (!fd) throw std::system_error(errno, std::generic_category(), "signalfd");
    return fd;
}

// Everything the fd has now. False when the peer has gone (end of file or an error other than "no more now").
bool readAvailable(int fd, std::string& out) {
    char buffer[kReadChunk];
    // Stops at kReadPerPass even if more is waiting; the rest stays in the kernel and poll reports
    // it again next pass. With 70 KiB waiting, sixteen 4096-byte reads fill 65536 bytes, the loop
    // stops, and the result is true.
    while (out.size() < kReadPerPass) {
        const auto count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            out.append(buffer, static_cast<std::size_t>(count));
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        // A count of 0 is end of file and gives false. EAGAIN or EWOULDBLOCK means drained, with
        // the peer still there, and gives true. Any other error gives false.
        return count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return true;
}

bool isDue(const std::optional<Channel::Clock::time_point>& when, Channel::Clock::time_point now) {
    // An absent time point is never due.
    return when && *when <= now;
}

}  // namespace

Simulator::Simulator(const SimOptions& options, DeviceState& device, FaultPlan& faults, CommandLog& log)
    : options_(options), context_{device, options, faults, log}, signals_(openSignalFd()) {}

// The consoles hold references to their channels, so they are destroyed first.
Simulator::~Simulator() {
    telnet_.reset();
    serial_.reset();
}

void Simulator::start(std::ostream& out) {
    const std::chrono::microseconds byteDelay(options_.byteDelayUs);
    if (options_.serial) {
        PseudoTerminal pty = openPseudoTerminal();
        serialSlave_ = std::move(pty.slave);
        serialChannel_ = std::make_unique<Channel>(std::move(pty.master), byteDelay);
        serial_ = std::make_unique<SerialConsole>(context_, *serialChannel_);
        out << "serial " << pty.slavePath << "\n";
    }
    if (options_.telnet) {
        listener_ = listenTcp(options_.listenAddress, options_.telnetPort);
        // Records the port the listener actually got, so comeBack listens on the same one.
        telnetPort_ = listener_->port;
        out << "telnet " << listener_->address << ":" << listener_->port << "\n";
    }
    // std::endl flushes, so whoever reads this stream sees "ready" at once.
    out << "ready" << std::endl;
}

void Simulator::run() {
    for (;;) {
        // Rebuilt every pass because channels come and go. Slot 0 is always the signal fd, so a
        // slot of 0 below means that descriptor is absent.
        std::vector<pollfd> fds{{signals_.get(), POLLIN, 0}};
        const auto add = [&fds](int fd, const Channel* channel) {
            const short out = channel && channel->wantsWrite() ? POLLOUT : 0;
            // The listener, which has no channel, always asks for input. A channel asks for
            // POLLOUT only while it has output to write, and for POLLIN only while it accepts
            // input.
            const short in = !channel || channel->acceptsInput() ? POLLIN : 0;
            fds.push_back({fd, static_cast<short>(in | out), 0});
            return fds.size() - 1;
        };
        const auto serialSlot = serialChannel_ ? add(serialChannel_->fd(), serialChannel_.get()) : 0;
        const auto telnetSlot = telnetChannel_ ? add(telnetChannel_->fd(), telnetChannel_.get()) : 0;
        // The listener is polled only while no telnet client is connected, so a second client
        // waits unaccepted.
        const auto listenSlot = !telnetChannel_ && listener_ ? add(listener_->socket.get(), nullptr) : 0;

        timespec timeout{};
        const auto wake = nextWake();
        if (wake) {
            // A past deadline clamps to zero, which makes ppoll return at once. Without a wake
            // time, a null timeout blocks until an event. A wake 1.5 s away gives tv_sec 1 and
            // tv_nsec 500000000.
            const auto left = std::max(std::chrono::nanoseconds::zero(), *wake - Channel::Clock::now());
            timeout.tv_sec = static_cast<time_t>(left.count() / 1'000'000'000);
            timeout.tv_nsec = static_cast<long>(left.count() % 1'000'000'000);
        }
        if (::ppoll(fds.data(), fds.size(), wake ? &timeout : nullptr, nullptr) < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "ppoll");
        }
        // A stop signal ends the loop before any other event from this pass is handled.
        if (fds[0].revents & POLLIN) return;
        if (serialSlot) serve(*serialChannel_, *serial_, fds[serialSlot].revents);
        if (telnetSlot) serve(*telnetChannel_, *telnet_, fds[telnetSlot].revents);
        if (listenSlot && (fds[listenSlot].revents & POLLIN)) acceptTelnet();
        // exchange clears the flag, so each restart request is acted on once.
        if (std::exchange(context_.restartRequested, false)) takeDownForRestart();
        fireTimers();
        closeFinishedConnections();
    }
}

void Simulator::serve(Channel& channel, LineConsole& console, short events) {
    // A hang-up with answers still queued: the next write notices it and closes the channel.
    if (events & (POLLOUT | POLLHUP | POLLERR)) channel.onWritable();
    // POLLHUP and POLLERR also lead to a read, so end of file is noticed and the channel closed.
    if (!(events & (POLLIN | POLLHUP | POLLERR)) || !channel.isOpen() || !channel.acceptsInput()) return;
    // One buffer for every pass: a flood is read in bounded pieces without an allocation per piece.
    readBuffer_.clear();
    const bool open = readAvailable(channel.fd(), readBuffer_);
    // While the device is down, input is still read, so it drains, but it is discarded.
    if (!down_) console.onBytes(readBuffer_);
    // Closing only after the console has the bytes means the last bytes before a hang-up are still
    // handled.
    if (!open) channel.closeNow();
}

void Simulator::acceptTelnet() {
    UniqueFd client = acceptClient(*listener_);
    // acceptClient can return an empty fd; then nothing changes and the listener stays polled.
    if (!client) return;
    telnetChannel_ =
        std::make_unique<Channel>(std::move(client), std::chrono::microseconds(options_.byteDelayUs));
    telnet_ = std::make_unique<TelnetSession>(context_, *telnetChannel_);
}

void Simulator::takeDownForRestart() {
    // With restartMs 0 and no stayDown, the restart takes nothing down. With stayDown, backAt_
    // stays empty, so comeBack never runs. Closing the listener refuses new telnet connections
    // while down; open channels stay.
    if (options_.restartMs == 0 && !options_.stayDown) return;
    down_ = true;
    backAt_.reset();
    if (!options_.stayDown) backAt_ = Channel::Clock::now() + std::chrono::milliseconds(options_.restartMs);
    listener_.reset();
}

void Simulator::comeBack() {
    down_ = false;
    backAt_.reset();
    if (options_.telnet) listener_ = listenTcp(options_.listenAddress, telnetPort_);
}

void Simulator::fireTimers() {
    const auto now = Channel::Clock::now();
    // The device comes back before the channel and console timers of the same pass fire.
    if (down_ && isDue(backAt_, now)) comeBack();
    if (serialChannel_ && isDue(serialChannel_->wakeAt(), now)) serialChannel_->onTimer();
    if (serial_ && isDue(serial_->deadline(), now)) serial_->onDeadline();
    if (telnetChannel_ && isDue(telnetChannel_->wakeAt(), now)) telnetChannel_->onTimer();
}

// A closed serial channel is a hang-up: the console is gone for good. A closed telnet channel frees the
// server for the next client.
void Simulator::closeFinishedConnections() {
    // Each console is reset before its channel, which it references, and the serial slave end is
    // released with it.
    if (serialChannel_ && !serialChannel_->isOpen()) {
        serial_.reset();
        serialChannel_.reset();
        serialSlave_.reset();
    }
    if (telnetChannel_ && !telnetChannel_->isOpen()) {
        telnet_.reset();
        telnetChannel_.reset();
    }
}

// The earliest of the channel wake times, the serial console's lone-probe deadline and, only while
// down, the come-back time. It is nullopt when none is set.
std::optional<Channel::Clock::time_point> Simulator::nextWake() const {
    std::optional<Channel::Clock::time_point> wake;
    const auto consider = [&wake](const std::optional<Channel::Clock::time_point>& when) {
        if (when && (!wake || *when < *wake)) wake = when;
    };
    if (serialChannel_) consider(serialChannel_->wakeAt());
    if (serial_) consider(serial_->deadline());
    if (telnetChannel_) consider(telnetChannel_->wakeAt());
    if (down_) consider(backAt_);
    return wake;
}

}  // namespace kvx::sim
