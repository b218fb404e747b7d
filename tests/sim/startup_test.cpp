// Start-up: what the simulator prints, which servers it opens, a clean end on SIGTERM, and a bad layout.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <stdexcept>
#include <string>

#include "tests/sim/peer.h"
#include "tests/support/reserved_port.h"
#include "tests/support/sim_process.h"

namespace kvx::sim::test {
namespace {

using kvx::testing::ReservedPort;
using kvx::testing::SimProcess;
using ::testing::HasSubstr;

// Each brace block gives its SimProcess a scope of its own, so each simulator is destroyed at its
// closing brace before the next one starts; the last one lives until the end of the test.
TEST(Startup, OpensWhatTheOptionsAskForAndEndsCleanlyOnSigterm) {
    {
        SimProcess sim;
        EXPECT_TRUE(sim.serialPath().starts_with("/dev/pts/")) << sim.serialPath();
        EXPECT_GT(sim.telnetPort(), 0);
        EXPECT_EQ(sim.lanAddress(), "127.0.0.1:" + std::to_string(sim.telnetPort()));
        // stop() returns a wait status that WIFEXITED and WEXITSTATUS decode, so the check passes
        // only for a normal exit with code 0 and fails on an end by signal.
        const int status = sim.stop();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    {
        SimProcess sim({"--no-serial"});
        EXPECT_EQ(sim.serialPath(), "");
        loginAsAdministrator(sim);
    }
    {
        SimProcess sim({"--no-telnet"});
        EXPECT_EQ(sim.telnetPort(), 0);
        Peer serial = Peer::openSerial(sim.serialPath());
        EXPECT_EQ(serial.exchange("ati\r", kOk), "ati\r\nKVX-907\r\n\r\nOK\r\n");
    }
    // The reserved port is handed to the simulator through --telnet-port, and the simulator must
    // then report that same number instead of one of its own choosing.
    const ReservedPort port = ReservedPort::forServer();
    SimProcess sim({"--no-serial", "--telnet-port", std::to_string(port.port()), "--listen", "127.0.0.1"});
    EXPECT_EQ(sim.telnetPort(), port.port());
    loginAsAdministrator(sim);
}

TEST(Startup, RefusesToStartWithoutAUsableLayout) {
    try {
        // The constructor is expected to throw std::runtime_error naming the layout file, so
        // reaching FAIL means the simulator came up anyway.
        SimProcess sim({"--layout", "/nonexistent/saveinfo.dat"});
        FAIL() << "the simulator started";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("layout file /nonexistent/saveinfo.dat"));
    }
}

}  // namespace
}  // namespace kvx::sim::test
