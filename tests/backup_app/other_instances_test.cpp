// The backup window beside other instances: a second start of kvx907s brings the running window to the front,
// and a device another program is in a session with is named as in use on either transport, also when that
// session runs over the other transport.
#include "tests/backup_app/backup_window_fixture.h"
#include "tests/ui/other_instances_checks.h"

namespace kvx::testing {
namespace {

using BackupSecondStartTest = BesideOtherInstances<BackupWindowTest>;

TEST_F(BackupSecondStartTest, BringsTheRunningWindowToTheFront) {
    checkSecondStartRaisesTheWindow(QStringLiteral(KVX907S_EXECUTABLE), Port::Serial);
}

class DeviceInUseTest : public BesideOtherInstances<BackupWindowTest>, public ::testing::WithParamInterface<bool> {};

TEST_P(DeviceInUseTest, StartNamesTheOtherProgramAtOnce) { checkDeviceInUseNamedAtOnce(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Backup, DeviceInUseTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Lan" : "Serial"; });

// kvx907s over one transport, another program over the other: the device is one, and so is its program.
class DeviceHeldOverTheOtherTransportTest : public BesideOtherInstances<BackupWindowTest>,
                                            public ::testing::WithParamInterface<bool> {};

TEST_P(DeviceHeldOverTheOtherTransportTest, StartIsRefusedNamingTheHolder) {
    checkDeviceHeldOverTheOtherTransport(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Backup, DeviceHeldOverTheOtherTransportTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WindowOverLan" : "WindowOverSerial"; });

}  // namespace
}  // namespace kvx::testing
