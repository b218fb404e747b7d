// Beside another instance: a second start of the program brings the running window to the front (two real
// processes: this test's window and the program), and a device that another program is in a session with is
// named as in use, with that program's name and process id, on either transport.
#include "tests/settings/app/shell_fixture.h"
#include "tests/ui/beside_other_programs.h"
#include "tests/ui/wait_until.h"

namespace kvx::testing {
namespace {

TEST_F(ShellTest, SecondStartBringsTheRunningWindowToTheFront) {
    ASSERT_TRUE(startReady(Port::Lan));
    EXPECT_EQ(SecondStartFailure(window.get(), QStringLiteral(KVX907_EXECUTABLE), dir.path()), "");
    EXPECT_TRUE(window->connected());
    EXPECT_TRUE(messages.shown().isEmpty());
}

class DeviceInUseTest : public ShellTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DeviceInUseTest, StartNamesTheOtherProgramAtOnce) {
    const bool lan = GetParam();
    startSim(lan ? Port::Lan : Port::Serial);
    const std::unique_ptr<link::Link> other = OtherProgramSession(*sim, lan);
    ASSERT_TRUE(other);
    const std::size_t received = commands().size();

    startWindow();
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown().front().text, DeviceInUseMessage(*sim, lan));
    EXPECT_EQ(commands().size(), received) << "the window never reached the device";
    other->Close();
}

INSTANTIATE_TEST_SUITE_P(Startup, DeviceInUseTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Lan" : "Serial"; });

}  // namespace
}  // namespace kvx::testing
