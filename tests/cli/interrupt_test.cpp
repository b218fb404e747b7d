// kvxctl told to stop (Ctrl+C, SIGTERM) in the middle of an exchange over the serial line: it stops waiting
// at once and leaves the console as any failed run does, logging out, so that the next run finds the device;
// the report names the signal, and the exit status is 128 + the signal.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>

#include "tests/cli/kvxctl_process.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/sim_process.h"

namespace kvx::cli::testing {
namespace {

using Lines = std::vector<std::string>;

using std::chrono::milliseconds;

bool Received(const kvx::testing::SimProcess& sim, const std::string& line) {
    const Lines lines = sim.receivedCommands();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Returns once the device has received `line` (it never answers it: the run is then waiting for its answer).
void WaitUntilReceived(const kvx::testing::SimProcess& sim, const std::string& line) {
    while (!Received(sim, line)) {
        if (!sim.waitForCommands(sim.receivedCommands().size() + 1, std::chrono::seconds(30))) return;
    }
}

TEST(KvxctlInterruptTest, ASignalStopsTheWaitAndTheRunStillLogsOut) {
    struct Case {
        const char* silent;  // the command the device never answers; the signal comes while it is awaited
        Lines command;
        int signal;
        const char* cause;
        milliseconds attempt;  // how long one attempt of the silent command waits for its answer
    } const cases[] = {
        {"show version",
         {"send", "show version"},
         SIGINT,
         "interrupted by SIGINT: the run stopped where it stood",
         milliseconds(10000)},
        // The settings close: "timeout enable" goes unanswered too, and "exit" is still sent.
        {"show router",
         {"config", "show", "router"},
         SIGTERM,
         "interrupted by SIGTERM: the run stopped where it stood",
         milliseconds(10000)},
        // The start-up, after "ATT1": a failed start-up leaves the console as it stands, an interrupted one
        // logs out.
        {"show version",
         {"config", "show", "router"},
         SIGINT,
         "interrupted by SIGINT: the run stopped where it stood",
         milliseconds(3000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.silent);
        kvx::platform::testing::TempDir dir;
        kvx::testing::SimProcess sim({"--no-telnet", "--silent", c.silent});
        Lines args = {"--settle", "0", "--serial", sim.serialPath()};
        args.insert(args.end(), c.command.begin(), c.command.end());
        std::chrono::steady_clock::time_point signalled;
        const KvxctlRun run = RunKvxctlInterrupted(
            dir.path(), args,
            [&] {
                WaitUntilReceived(sim, std::string(c.silent) + "\\r");
                signalled = std::chrono::steady_clock::now();
            },
            c.signal);
        const auto signalToExit = std::chrono::steady_clock::now() - signalled;

        EXPECT_EQ(run.exitCode, 128 + c.signal) << run.err;
        // The signal came just after the command went out, so a run that let the wait go on would stay in it
        // for nearly the whole attempt (and in the close's waits after it); one that stops the wait, and every
        // later one, ends well within half of it.
        EXPECT_LT(signalToExit, c.attempt / 2)
            << std::chrono::duration_cast<milliseconds>(signalToExit).count() << " ms from the signal to the exit";
        EXPECT_NE(run.err.find(std::string("kvxctl: ") + c.cause + "\n"), std::string::npos) << run.err;
        const Lines received = sim.receivedCommands();
        ASSERT_FALSE(received.empty());
        EXPECT_EQ(received.back(), "exit\\r") << "the console is left as the run found it";

        // The console answers the next run's probes and ATT1 again.
        const KvxctlRun next =
            RunKvxctl(dir.path(), {"--settle", "0", "--serial", sim.serialPath(), "send", "show dns"});
        EXPECT_EQ(next.exitCode, 0) << next.err;
    }
}

TEST(KvxctlInterruptTest, TheReportNamesTheInterruptionAsItsCause) {
    kvx::platform::testing::TempDir dir;
    kvx::testing::SimProcess sim({"--no-telnet", "--silent", "show ether"});
    const KvxctlRun run = RunKvxctlInterrupted(
        dir.path(), {"--settle", "0", "--serial", sim.serialPath(), "--json", "config", "show", "router"},
        [&] { WaitUntilReceived(sim, "show ether\\r"); }, SIGINT);
    EXPECT_EQ(run.exitCode, 130);
    EXPECT_NE(run.out.find("\"failed\":true,\"unreachable\":false"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"reason\":\"interrupted by SIGINT: the run stopped where it stood\""),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\"exit\":130"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace kvx::cli::testing
