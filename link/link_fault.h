// What last went wrong on a link, kept for a program's cause line: which kind of failure it was and one
// sentence in plain English naming it ("no answer to "show version" after 3 attempts of 10 s", "connection
// refused by 192.168.1.1:23", "the device refused the password at the first login").
//
// The link notes a fault where it decides one: a command whose attempts all failed, a telnet connection or
// login that did not happen, a device lock another program holds, a port that did not open; the connection
// set-ups (connection_setup.h) note a wrong device and clear the record once connected, so that after a
// connection the record holds only what failed since. Written and read by the thread that runs the exchanges.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>

#include "platform/port_open_failure.h"

namespace kvx::link {

enum class FaultKind {
    None,
    NoConnection,  // the connection was refused, or the port or socket could not be opened
    NoAnswer,      // nothing (or nothing complete) came back in time: a login prompt, a command's reply
    LoginRefused,  // a password or the administrator command was refused
    WrongDevice,   // another device answered
    InUse,         // another program holds the device (or its port), or its lock cannot be had safely
    Lost,          // the connection went away, or a command could not be written
    Refused,       // the device answered a command with its error word
    Overflow,      // a reply was larger than the receive buffer
};

struct LinkFault {
    LinkFault() = default;
    LinkFault(FaultKind faultKind, std::string text) : kind(faultKind), cause(std::move(text)) {}

    FaultKind kind = FaultKind::None;
    std::string cause;  // UTF-8, English; empty for FaultKind::None
    // A command's fault: the command as QuotedCommand gives it, and what became of it without naming it
    // ("no answer after 3 attempts of 10 s", "refused by the device"); empty for other faults.
    std::string command;
    std::string outcome;
};

// True for the kinds that mean the device was not reached or not logged in to: no connection, no answer,
// a refused login, another device, a device held by another program, a lost connection.
bool MeansUnreachable(FaultKind kind);

// "10 s", "0.5 s", "1.25 s": a time-out as the cause lines give it.
std::string SecondsText(std::chrono::milliseconds duration);

// A command as one printable line: a putdata's item text and the password it sets masked
// (WithSecretsMasked), CR shown as "\r", LF
// as "\n", other control characters as "\xNN"; the rest (CP932) decoded.
std::string EscapedCommand(std::string_view command);
// A command as a cause line quotes it: EscapedCommand without its line end, in double quotes.
std::string QuotedCommand(std::string_view command);

// True when the fault is `command`'s own (the command whose attempts failed), not an earlier command's a
// caller went past nor a fault of the connection.
bool IsFaultOf(const LinkFault& fault, std::string_view command);

// The fault of a command whose last attempt ended with `result` (an attempt result of link.h) after
// `attempts` attempts of `timeout` each; None for success or no attempt.
LinkFault CommandFault(std::string_view command, int result, int attempts, std::chrono::milliseconds timeout);

// The fault of a command whose wait the program's interruption ended (Link::interrupt).
LinkFault InterruptedFault(std::string_view command);

// "the device is in use by another program (kvxctl, process 1234)": a device lock's holder; the program and
// process are left out where the lock does not tell them, the user is named when it is another one. For a
// lock refused (PortProblem::LockRefused), what is wrong with the lock folder or file.
std::string InUseCause(const platform::PortOpenFailure& holder);

}  // namespace kvx::link
