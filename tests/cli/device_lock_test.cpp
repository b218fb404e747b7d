// One program per device, whatever the environment, the user or the transport. The device locks live in one
// folder every user and session shares: one per device address (taken before a telnet login) and one per
// device identity, its LAN-side MAC address (taken once "show version" told it, over either transport). A run
// that finds a lock held is refused naming the holder, and sends the device nothing that changes it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <future>

#include "link/link.h"
#include "tests/cli/kvxctl_device_fixture.h"
#include "tests/support/own_mac.h"
#include "tests/support/sim_process.h"

namespace kvx::cli::testing {
namespace {

using namespace std::chrono_literals;
using backup::testing::SampleItems;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Waits (at most 60 s) until the device has received `command` (as its log writes it); false when it did not.
bool Received(const kvx::testing::SimProcess& sim, const std::string& command) {
    for (;;) {
        const Lines all = sim.receivedCommands();
        if (std::find(all.begin(), all.end(), command) != all.end()) return true;
        if (!sim.waitForCommands(all.size() + 1, 60s)) return false;
    }
}

// A desktop session, a cron job or Ansible run without XDG_RUNTIME_DIR, one with another runtime folder and
// another user all meet the lock this process holds on the address, and none of them reaches the device.
TEST(DeviceLock, AddressLockHoldsAcrossEnvironmentsAndUsers) {
    kvx::testing::SimProcess sim({"--no-serial"});
    platform::testing::TempDir dir;
    ::chmod(dir.path().c_str(), 0777);  // the other user's run works in it too
    link::Link holder;
    ASSERT_TRUE(holder.claimAddress(sim.lanAddress()));

    const std::string pid = "PID " + std::to_string(::getpid());
    const struct {
        const char* name;
        Lines via;
        bool otherUser;
    } ways[] = {
        {"without XDG_RUNTIME_DIR", {"/usr/bin/env", "-u", "XDG_RUNTIME_DIR"}, false},
        {"another runtime folder", {"/usr/bin/env", "XDG_RUNTIME_DIR=" + dir.path().string()}, false},
        {"another user", {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"}, true},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const KvxctlRun run = RunKvxctlVia(
            dir.path(), way.via, {"--settle", "0", "--lan", sim.lanAddress(), "config", "show", "router"});
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_TRUE(Has(run.err, sim.lanAddress() + ": 他のプログラムが使用中です（")) << run.err;
        EXPECT_TRUE(Has(run.err, pid)) << run.err;
        if (way.otherUser) {
            EXPECT_TRUE(Has(run.err, "ユーザー root")) << run.err;
        }
    }
    EXPECT_TRUE(sim.receivedCommands().empty()) << "a refused run reached the device";

    // Released, the lock is another user's to take.
    holder.TelnetClose();
    const KvxctlRun free = RunKvxctlVia(
        dir.path(), ways[2].via, {"--settle", "0", "--lan", sim.lanAddress(), "config", "show", "router"});
    EXPECT_EQ(free.exitCode, 0) << free.err;
}

// A settings run over one transport holds the device while it reads; a run over the other transport is
// refused once "show version" told it the device, naming the holder, and sends nothing after that. The
// backup start-up (save) meets a holder of the identity the same way.
class DeviceIdentityLockTest : public KvxctlDeviceTest, public ::testing::WithParamInterface<Via> {
  protected:
    Lines connection(Via via) const {
        return via == Via::Lan ? Lines{"--lan", device->sim().lanAddress()}
                               : Lines{"--serial", device->sim().serialPath()};
    }
    // What the device received from the `from`th command on.
    Lines receivedFrom(std::size_t from) const {
        const Lines all = device->sim().receivedCommands();
        return Lines(all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end());
    }
};

void ExpectRefusedWithNothingSent(const KvxctlRun& run, const Lines& received, const std::string& holder) {
    EXPECT_NE(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.err, "KVX-907 " + kvx::testing::OwnMac('-') + ": 他のプログラムが使用中です（"))
        << run.err;
    EXPECT_TRUE(Has(run.err, holder)) << run.err;
    for (const std::string& command : received) {
        EXPECT_FALSE(command.starts_with("getdata") || command.starts_with("router name") ||
                     command.starts_with("timeout disable") || command.starts_with("savedata"))
            << command << " reached the device";
    }
}

TEST_P(DeviceIdentityLockTest, ASecondProgramOverTheOtherTransportIsRefused) {
    const Via first = GetParam();
    const Via second = first == Via::Lan ? Via::Serial : Via::Lan;
    startDevice(second, SampleItems({4, 0, 3}),
                {"--mac", kvx::testing::OwnMac(':'), "--late", "show router=8000"});
    Lines holding = connection(first);
    holding.insert(holding.end(), {"config", "show", "router"});
    auto held = std::async(std::launch::async, [&] { return run(holding); });
    ASSERT_TRUE(Received(device->sim(), "show router\\r")) << held.get().err;
    const std::size_t before = device->sim().receivedCommands().size();
    Lines set = connection(second);
    set.insert(set.end(), {"config", "set", "router.router-name=intruder"});
    const KvxctlRun refused = run(set);
    const Lines after = receivedFrom(before);
    EXPECT_EQ(held.get().exitCode, 0);
    ExpectRefusedWithNothingSent(refused, after, "kvxctl、PID ");
}

TEST_P(DeviceIdentityLockTest, TheBackupStartUpMeetsAHolderOfTheIdentity) {
    startDevice(GetParam(), SampleItems({4, 0, 3}), {"--mac", kvx::testing::OwnMac(':')});
    link::Link holder;
    ASSERT_TRUE(holder.claimIdentity(kvx::testing::OwnMac('-')));
    const KvxctlRun save = run({"save", "copy.sav"});
    ExpectRefusedWithNothingSent(save, device->sim().receivedCommands(), "PID " + std::to_string(::getpid()));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "copy.sav"));
    holder.Close();
    EXPECT_EQ(run({"save", "copy.sav"}).exitCode, 0) << "released, the device is free";
}

INSTANTIATE_TEST_SUITE_P(Transports, DeviceIdentityLockTest, ::testing::Values(Via::Serial, Via::Lan),
                         [](const auto& info) {
                             return info.param == Via::Serial ? "SerialFirst" : "LanFirst";
                         });

}  // namespace
}  // namespace kvx::cli::testing
