// Start-up: what the simulator prints, which servers it opens, a clean end on SIGTERM, and a bad layout.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "tests/sim/peer.h"
#include "tests/support/sim_process.h"

namespace kvx::sim::test {
namespace {

using kvx::testing::SimProcess;
using ::testing::HasSubstr;

// A port that was free a moment ago.
int freePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof where;
    ::bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&where), &length);
    ::close(fd);
    return ntohs(where.sin_port);
}

TEST(Startup, OpensWhatTheOptionsAskForAndEndsCleanlyOnSigterm) {
    {
        SimProcess sim;
        EXPECT_TRUE(sim.serialPath().starts_with("/dev/pts/")) << sim.serialPath();
        EXPECT_GT(sim.telnetPort(), 0);
        EXPECT_EQ(sim.lanAddress(), "127.0.0.1:" + std::to_string(sim.telnetPort()));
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
    const int port = freePort();
    SimProcess sim({"--no-serial", "--telnet-port", std::to_string(port), "--listen", "127.0.0.1"});
    EXPECT_EQ(sim.telnetPort(), port);
}

TEST(Startup, RefusesToStartWithoutAUsableLayout) {
    try {
        SimProcess sim({"--layout", "/nonexistent/saveinfo.dat"});
        FAIL() << "the simulator started";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("layout file /nonexistent/saveinfo.dat"));
    }
}

}  // namespace
}  // namespace kvx::sim::test
