// The device link: one connection to the device and the send-and-wait exchange over it.
//
// Principles of operation
// - Every exchange is: write one command, then wait until the reply ends in the terminator that the code
//   names, until an error word decides it, or until the time-out. Only one command is ever in flight.
// - Each transport (serial port, telnet socket) has a reader thread that stores received bytes in that
//   transport's ReceiveBuffer and runs the byte matching on each new byte; the waiting thread wakes as soon
//   as the outcome is known (no polling). The matching looks only at the patterns ending at the new byte.
// - After the wait the reply is copied, NUL-terminated, into the reply buffer, which callers read with the
// text
//   operations (text_ops.h) until the next exchange ends.
// - After an attempt that failed (time-out, error, overflow, not written), the rest of its answer may still
// be
//   on its way. Before the next attempt (a retry or the next command) the link lets the line fall quiet,
//   discarding what arrives, for a bounded time, so that stale bytes never count towards a later reply.
// - SendEchoedCommand also takes its reply only from the device's echo of the command on (a whole line, or
// one
//   directly behind a prompt): whatever arrives before that echo belongs to an earlier command and is
//   discarded. The echo may also end in its CR with the answer right behind it ("cmd\rエラー"). Behind the
//   echo of a command other than a show or getdata, the device's error word anywhere is a refusal, also
//   behind the prompt in the read that brought the prompt (device_refusal.h).
// - Results are small integers: 1 success; 0 time-out (or nothing done); -1 the command was not written;
//   -2 the device reported an error; -3 the reply overflowed the receive buffer; 99 no attempt was made
//   (RetryCount below 1).
// - A waiting GUI thread hands its wait to a WaitPump so that its windows repaint (wait_pump.h).
// - A traffic observer sees every byte as it goes over the wire in either direction (telnet option commands
//   included), with the login password marked as secret, for a session log (session_log.h).
//
// Programs use the process-wide link through the free functions of process_link.h; tests build their own.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/expect_code.h"
#include "link/link_fault.h"
#include "link/receive_buffer.h"
#include "link/reply_matcher.h"
#include "link/serial_port.h"
#include "link/telnet_command.h"
#include "link/telnet_socket.h"
#include "link/wait_pump.h"
#include "platform/instance_lock.h"
#include "platform/port_open_failure.h"

namespace kvx::link {

// Attempt results.
constexpr int kResultOk = 1;
constexpr int kResultTimeout = 0;
constexpr int kResultNotWritten = -1;
constexpr int kResultDeviceError = -2;
constexpr int kResultOverflow = -3;
constexpr int kResultNoAttempt = 99;

// LinkState values.
constexpr int kStateWaiting = 1;
constexpr int kStateTerminator = 0;
constexpr int kStateTimedOut = 9;
constexpr int kStateOverflow = 98;
constexpr int kStateDeviceError = 99;

// LoginResult values.
constexpr int kLoginUndecided = 0;
constexpr int kLoginDone = 1;
constexpr int kLoginTimedOut = 9;
constexpr int kLoginWrongDevice = 55;
constexpr int kLoginRefused = 99;

// The password the device expects at both login stages, unless it was given another (LoginSettings).
constexpr std::string_view kBuiltInPassword = "k4r8v2q6z1x7c3n9b5m0j6h2g8f4d1tw";

// The login stage whose answer refused the login (kLoginRefused).
enum class LoginStage { None, FirstPassword, AdministratorCommand, AdministratorPassword };

// Which way bytes went: to the device or from it.
enum class TrafficDirection { Sent, Received };
// Called with the bytes of one write or one read; `secret` marks a write of the login password. Runs on the
// thread that wrote or on a transport's reader thread, outside the link's lock.
using TrafficObserver = std::function<void(TrafficDirection direction, std::string_view bytes, bool secret)>;

// What the administrator login checks and keeps.
struct LoginSettings {
    std::string deviceName;          // must appear in the answer to the first password
    bool captureFirmware = false;    // keep the text after "Farmware " (the backup utility does)
    int firmwareLength = 0;          // how many characters of it
    std::chrono::milliseconds promptTimeout{15000};  // how long to wait for "Password: "
    std::string password{kBuiltInPassword};          // sent at both password stages (the windows keep it)
};

// A device lock a link holds, with the name it was taken under.
struct HeldDeviceLock {
    std::string name;
    std::optional<platform::InstanceLock> lock;
};

class Link {
public:
    Link();
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // ---- configuration -------------------------------------------------------------------------------------
    void setRetryCount(int count);
    int retryCount() const;
    void setUsesTelnet(bool telnet);
    bool usesTelnet() const;
    // Maps a port name ("COM3" or a device path) to the device path to open.
    void setPortResolver(std::function<std::string(std::string_view)> resolver);
    void setWaitPump(WaitPump* pump);
    // Receives the transport's log lines ("connect ok\r\n", "IAC data\r\n", the login steps), from any thread.
    void setEventLog(std::function<void(std::string_view)> log);
    LoginSettings& loginSettings() { return login_; }
    // Adds or removes an observer of the traffic (each sees every byte); only while no transport is open
    // (before connecting, after closing). add returns the id that remove takes.
    int addTrafficObserver(TrafficObserver observer);
    void removeTrafficObserver(int id);

    // ---- exchanges ------------------------------------------------------------------------------------------
    // Writes the command over the active transport and waits; 1 when the terminator arrived without an error
    // word, else 0. The reply is in replyBuffer().
    int SendCommand(std::string_view command, unsigned timeoutMs, unsigned expectCode);
    // SendCommand for a command line that the device echoes ("getdata 3\r" -> "getdata 3\r\n"): the reply
    // starts at that echo and nothing received before it counts. Returns the attempt result (1, 0, -1, -2,
    // -3 or 99) so that callers can tell a refusal from silence.
    int SendEchoedCommand(std::string_view command, unsigned timeoutMs, unsigned expectCode);
    // The retry loop of one transport, taking that transport's code (low 8 bits) and the single-attempt mark.
    int SerialCommand(std::string_view command, unsigned timeoutMs, unsigned code);
    int TelnetCommand(std::string_view command, unsigned timeoutMs, unsigned code);
    // One attempt; the results above except 99.
    int SerialSendWait(std::string_view command, unsigned timeoutMs, unsigned code);
    int TelnetSendWait(std::string_view command, unsigned timeoutMs, unsigned code);

    // The reply of the last exchange, up to its NUL terminator.
    std::string_view reply() const;
    // Every byte of the reply of the last exchange, NUL bytes included.
    std::string_view replyBytes() const { return std::string_view(reply_.data(), replySize_); }
    // The whole reply buffer (65,792 bytes), NUL-terminated.
    const char* replyBuffer() const { return reply_.data(); }
    // Lets time pass without an exchange (a device settling after its port opened); a GUI thread keeps
    // repainting meanwhile, as during an exchange.
    void pauseFor(std::chrono::milliseconds duration);
    // Until cleared (nullopt), no wait of the link runs past `limit`: an exchange still waiting then ends as
    // one with a silent device does. For a caller whose time limit spans many exchanges.
    void setWaitLimit(std::optional<std::chrono::steady_clock::time_point> limit);
    // The program was told to stop (Ctrl+C): the wait under way ends at once and so does every later one,
    // each command makes one attempt, and its fault says it was interrupted. What the program sends on its
    // way out ("savedata cancel", "exit") is still written. Safe from any thread; it lasts for the process.
    void interrupt();
    // Whether interrupt() was called: a caller that loops over exchanges (waiting for a restart) stops.
    bool interrupted() const { return interrupted_; }

    // ---- serial transport -----------------------------------------------------------------------------------
    // 1 open with its reader thread; -1 cannot be opened (absent, in use); -2 line settings refused; -3 no thread.
    int SerialOpen(std::string_view portName);
    // Why the last SerialOpen failed (PortProblem::None after one that opened).
    const platform::PortOpenFailure& lastSerialOpenFailure() const { return serialOpenFailure_; }
    // Forgets the current reply and writes; the bytes written or -1.
    int SerialWrite(std::string_view data);
    // 1 closed (or nothing was open). Releases the receive buffer only after the reader thread has ended.
    int SerialClose();
    bool serialOpen() const { return serial_.isOpen(); }

    // Closes the transport in use: TelnetClose when the link uses telnet, else SerialClose.
    int Close();

    // ---- telnet transport -----------------------------------------------------------------------------------
    // 1 when the connection attempt has started (an unusable address fails that attempt at once), 0 when no
    // socket could be made. "a.b.c.d" or "a.b.c.d:port" (default 23); host names are not resolved.
    int TelnetConnect(std::string_view address);
    // 0 when not connected; else forgets the current reply and sends: bytes sent, or -1 on a socket error.
    int TelnetSend(std::string_view data);
    int TelnetClose();
    // Connects and logs in as administrator: 1 logged in; -1 no login (time-out, refused connection, peer gone);
    // -2 the device is not the expected one; -3 a password or the administrator command was refused;
    // 0 the connection was not started.
    int WaitForLogin(std::string_view address);
    int loginResult() const;
    // The stage that refused the last login; None unless it ended in kLoginRefused.
    LoginStage loginRefusedAt() const { return loginRefusedAt_; }
    // Marks the device address as in use by this link until TelnetClose, with a lock in the folder every user
    // and session shares (platform/device_lock.h) that ends with the process at the latest; the programs and
    // kvxctl take it before they log in. False when another link or process holds it: addressInUse() then
    // names the holder, as a serial port in use is named; false too when the lock cannot be had safely (the
    // lock folder or file is not as it must be): addressInUse() is then PortProblem::LockRefused, saying why.
    bool claimAddress(std::string_view address);
    const platform::PortOpenFailure& addressInUse() const { return addressInUse_; }
    // Marks the device itself, by its identity (its LAN-side MAC address, device_identity.h), as in use by
    // this link until the transport closes, whichever transport it is: a program over the serial line and one
    // over telnet to the same device exclude each other as two telnet sessions do. False when another link or
    // process holds it, or when the lock cannot be had safely: identityInUse() names the holder or says
    // what is wrong. True without a lock for an empty identity.
    bool claimIdentity(std::string_view mac);
    const platform::PortOpenFailure& identityInUse() const { return identityInUse_; }
    // While kept, closing the transport does not let go of the device locks: a run that logs out, waits for
    // the device to restart and logs in again to read back what it set stays the device's only user from its
    // first login to its last logout (kvxctl keeps them for its whole run, which serves one device). A claim
    // of a lock the link holds already keeps it. Ending the keep lets go of them when no transport is open.
    void keepDeviceLocks(bool keep);
    // The device the link last connected to, or tried to: "telnet 192.168.0.1:23" or "serial /dev/ttyUSB0"
    // (the path the port name resolved to); empty before any connection.
    std::string peer() const;

    // ---- faults ---------------------------------------------------------------------------------------------
    // What last went wrong (link_fault.h): noted by the exchanges, the telnet login and the device locks, and
    // by the connection set-ups; cleared by them once connected. Kept until the next fault or clearFault().
    const LinkFault& fault() const { return fault_; }
    void noteFault(LinkFault fault) { fault_ = std::move(fault); }
    void clearFault() { fault_ = {}; }

    // The 13 characters after "Telnet Server " and the firmware text after "Farmware ", as the login saw them.
    const std::string& telnetServerVersion() const { return telnetServerVersion_; }
    const std::string& telnetFirmwareVersion() const { return telnetFirmwareVersion_; }
    // The echo negotiation state (0 to 3) of the telnet option handling.
    int echoState() const;

private:
    // The telnet byte path fuzz target feeds received bytes in without a socket.
    friend struct TelnetFuzzAccess;

    int retryLoop(Transport transport, std::string_view command, unsigned timeoutMs, unsigned code,
                  bool awaitEcho = false);
    int sendWait(Transport transport, std::string_view command, unsigned timeoutMs, unsigned code,
                 bool awaitEcho = false);
    // With the lock held: waits until no byte has arrived for a short while (bounded), discarding them.
    void drainLine(std::unique_lock<std::mutex>& lock, Transport transport);
    // With the lock held: stores one data byte and, while a command is pending, matches it. False when the
    // byte could not be stored (the reply overflowed).
    bool acceptByte(Transport transport, ReceiveBuffer& buffer, char byte, bool pending);
    int writeCommand(Transport transport, std::string_view command);
    // Notes the fault of a command that failed after `attempts` attempts (nothing for success).
    void noteCommandFault(std::string_view command, int result, int attempts, unsigned timeoutMs);
    // Waits (pumping GUI events where a pump serves this thread) until done() or the deadline; lock held.
    void waitUntil(std::unique_lock<std::mutex>& lock, std::chrono::steady_clock::time_point deadline,
                   const std::function<bool()>& done);
    void notifyWaiters();
    void emitLog(std::vector<std::string>& lines);
    void observe(TrafficDirection direction, std::string_view bytes) const;

    // Byte handling, called by the reader threads.
    void onSerialBytes(const char* data, std::size_t size);
    void onSerialHangup();
    void onTelnetBytes(const char* data, std::size_t size);
    void onTelnetConnect(bool connected);
    void onTelnetClosed();
    // With the lock held: one received telnet byte; may queue an option answer to send.
    void telnetOnByte(unsigned char byte, std::string& answers, std::vector<std::string>& log);
    void telnetNegotiate(std::string& answers);
    void matchByte(Transport transport, ReceiveBuffer& buffer);
    void finishWait();

    int runLoginSteps(std::vector<std::string>& log);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    WaitPump* pump_ = nullptr;
    std::optional<std::chrono::steady_clock::time_point> waitLimit_;  // guarded by mutex_
    std::atomic<bool> interrupted_{false};
    std::function<void(std::string_view)> log_;
    std::vector<std::pair<int, TrafficObserver>> traffic_;
    int nextObserverId_ = 1;
    std::atomic<bool> sendingSecret_{false};  // the login steps are writing the password
    std::function<std::string(std::string_view)> resolvePort_;

    int retryCount_ = 0;
    bool usesTelnet_ = false;
    int linkState_ = kStateTerminator;
    unsigned pendingCode_ = 0;
    bool done_ = false;
    bool serialMatching_ = false;
    bool telnetCommandPending_ = false;
    bool serialLost_ = false;
    bool telnetLost_ = false;
    std::vector<char> reply_;
    std::size_t replySize_ = 0;
    // The echo the pending attempt waits for before its reply starts (empty: none), and whether it came.
    std::string echo_;
    bool echoSeen_ = false;
    // Where the pending attempt's error words count (reply_matcher.h): anywhere in the answer to an echoed
    // command that is not a show or getdata.
    ErrorWordRule errorWordRule_ = ErrorWordRule::LineStart;
    // Each read of a transport's reader thread counts up readNumber_; doneRead_ is the read that completed
    // the pending answer (the rest of that read may still turn it into a refusal).
    std::uint64_t readNumber_ = 0;
    std::uint64_t doneRead_ = 0;
    // The last attempt failed: the line is drained before the next one.
    bool drainBeforeNext_ = false;
    bool draining_ = false;
    std::uint64_t receivedBytes_ = 0;

    ReceiveBuffer serialBuffer_;
    ReceiveBuffer telnetBuffer_;
    SerialPort serial_;
    platform::PortOpenFailure serialOpenFailure_;
    TelnetSocket telnet_;
    HeldDeviceLock addressLock_;
    platform::PortOpenFailure addressInUse_;
    HeldDeviceLock identityLock_;
    platform::PortOpenFailure identityInUse_;
    bool keepDeviceLocks_ = false;
    // The transport closes: its device locks (the address's only with `address`) are let go unless kept.
    void releaseDeviceLocks(bool address);

    // Telnet session state.
    bool telnetConnected_ = false;
    bool telnetConnectFailed_ = false;
    TelnetScanner telnetScanner_;
    int echoState_ = 0;
    int loginResult_ = kLoginUndecided;
    LoginStage loginRefusedAt_ = LoginStage::None;  // written by the login steps' thread
    bool loginPromptSeen_ = false;  // "Password: " arrived (the reader thread's own mark)
    bool loginRequested_ = false;   // ... and the option answers before it have been sent: the login may go on
    LoginSettings login_;
    LinkFault fault_;  // the calling thread's own
    std::string peer_;  // guarded by mutex_
    std::string telnetServerVersion_;
    std::string telnetFirmwareVersion_;
};

}  // namespace kvx::link
