// The fault a command's failed attempts leave (its cause line and its outcome), and whether a fault is a
// given command's own: callers name the link's cause only for the command it is about.
#include "link/link_fault.h"

#include <gtest/gtest.h>

#include "link/link.h"

namespace kvx::link {
namespace {

using std::chrono::milliseconds;

// Each row pairs a failing result code with the kind, cause and outcome CommandFault must build;
// the 3 and 1 attempt rows show the count choosing "attempts" or "attempt".
TEST(CommandFaults, EachResultGivesItsKindCauseAndOutcome) {
    struct Case {
        int result;
        int attempts;
        FaultKind kind;
        const char* cause;
        const char* outcome;
    };
    const Case cases[] = {
        {kResultTimeout, 3, FaultKind::NoAnswer, "no answer to \"show version\" after 3 attempts of 10 s",
         "no answer after 3 attempts of 10 s"},
        {kResultTimeout, 1, FaultKind::NoAnswer, "no answer to \"show version\" after 1 attempt of 10 s",
         "no answer after 1 attempt of 10 s"},
        {kResultNotWritten, 1, FaultKind::Lost,
         "the connection was gone when \"show version\" was to be sent", "the connection was gone"},
        {kResultDeviceError, 2, FaultKind::Refused, "the device refused \"show version\"",
         "refused by the device"},
        {kResultOverflow, 1, FaultKind::Overflow,
         "the reply to \"show version\" overflowed the receive buffer",
         "its reply overflowed the receive buffer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        // Every row passes 10000 ms, which the expected texts give as "10 s".
        const LinkFault fault = CommandFault("show version\r", c.result, c.attempts, milliseconds(10000));
        EXPECT_EQ(fault.kind, c.kind);
        EXPECT_EQ(fault.cause, c.cause);
        EXPECT_EQ(fault.outcome, c.outcome);
        // The command field is the command quoted with its trailing CR dropped, the same for every
        // result kind.
        EXPECT_EQ(fault.command, "\"show version\"");
    }
    // A success and a result with no attempt both give FaultKind::None, so no fault is reported
    // for them.
    for (const int result : {kResultOk, kResultNoAttempt}) {
        EXPECT_EQ(CommandFault("show version\r", result, 1, milliseconds(10000)).kind, FaultKind::None);
    }
}

// IsFaultOf matches only the exact command a fault names, with or without its line end, and never
// a fault built without a command.
TEST(CommandFaults, AFaultIsOnlyItsOwnCommands) {
    const LinkFault timedOut = CommandFault("router name office\r", kResultTimeout, 3, milliseconds(10000));
    const LinkFault refusedPassword =
        CommandFault("bband password s3cret\r", kResultDeviceError, 1, milliseconds(10000));
    // Built from a kind and a cause alone, so it names no command.
    const LinkFault noConnection(FaultKind::NoConnection, "connection refused by 192.0.2.7:23");
    struct Case {
        const LinkFault* fault;
        const char* command;
        bool its;
    };
    const Case cases[] = {
        {&timedOut, "router name office\r", true},
        {&timedOut, "router name office", true},  // with or without its line end
        {&timedOut, "router name office2\r", false},
        {&timedOut, "savedata\r", false},
        {&timedOut, "", false},
        {&refusedPassword, "bband password s3cret\r", true},  // compared as the cause line shows it, masked
        {&refusedPassword, "bband user_id s3cret\r", false},
        {&noConnection, "show version\r", false},  // not a command's fault
        {&noConnection, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(IsFaultOf(*c.fault, c.command), c.its);
    }
    // The cause line of a password command must not contain the password itself.
    EXPECT_EQ(refusedPassword.cause.find("s3cret"), std::string::npos) << refusedPassword.cause;
}

}  // namespace
}  // namespace kvx::link
