// The settings window beside other instances: a second start of kvx-907 brings the running window to the
// front, and a device another program is in a session with is named as in use on either transport, also when
// that session runs over the other transport.
#include "tests/settings/app/shell_fixture.h"
#include "tests/ui/other_instances_checks.h"

namespace kvx::testing {
namespace {

using SecondStartTest = BesideOtherInstances<ShellTest>;

TEST_F(SecondStartTest, BringsTheRunningWindowToTheFront) {
    checkSecondStartRaisesTheWindow(QStringLiteral(KVX907_EXECUTABLE), Port::Lan);
}

class DeviceInUseTest : public BesideOtherInstances<ShellTest>, public ::testing::WithParamInterface<bool> {};

TEST_P(DeviceInUseTest, StartNamesTheOtherProgramAtOnce) { checkDeviceInUseNamedAtOnce(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Startup, DeviceInUseTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Lan" : "Serial"; });

// kvx-907 over one transport, another program over the other: the device is one, and so is its program.
class DeviceHeldOverTheOtherTransportTest : public BesideOtherInstances<ShellTest>,
                                            public ::testing::WithParamInterface<bool> {};

TEST_P(DeviceHeldOverTheOtherTransportTest, StartIsRefusedNamingTheHolder) {
    checkDeviceHeldOverTheOtherTransport(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Startup, DeviceHeldOverTheOtherTransportTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WindowOverLan" : "WindowOverSerial"; });

}  // namespace
}  // namespace kvx::testing
