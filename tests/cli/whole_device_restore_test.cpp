// A restore brings the whole device back: a device configured in every area of every operating mode and in
// every table, passwords and keys included, is saved with kvxctl, replaced by a factory one (a fresh
// simulator), and restored, over either transport; then what config show --json gives in every mode, what
// config table gives of every table and the stored secrets equal what they were, while the new device keeps
// its own identity.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/backup/backup_test_support.h"
#include "tests/cli/kvxctl_device_fixture.h"

namespace kvx::cli::testing {
namespace {

using backup::testing::SampleItems;

// The sample configuration's layout (resources/saveinfo.dat).
const std::vector<int> kSampleCounts = {12, 30, 0, 64, 8, 20, 5, 16};

// Changes in every area, grouped by the mode their areas belong to; the text values carry the bytes the items
// escape (';', '|', '\') and CP932 text whose second byte is '\' (ソ).
const std::vector<Lines> kSettings = {
    {"mode=bband", "broadband.bband.active=disable", "broadband.bband.pppoe-active=enable",
     "broadband.bband.user-id=user@isp.example", "broadband.bband.password=bb;pw|1",
     "broadband.bband.mtu=1400"},
    {"mode=ta", "data-port.ports[0].self-address=0311112222", "usb-port.ports[1].hlc=4",
     "digital-common.piafs=64k_v21", "digital-bod.bod.add-min-time=60"},
    {"mode=access", "router.default-gateway=192.168.0.254", "router.dns-server[1]=192.168.0.253"},
    {"mode=dialup",
     "router.lan1-address=192.168.20.1",
     "router.router-name=ソフト東京",
     "router.nat=disable",
     "router.ess-id=OFFICE;WLAN|2",
     "router.wep-active=enable",
     "router.wep-key[0]=k3y#0",
     "router.wep-key[2]=0x0123456789",
     "router.dhcps[1].lease-time=48",
     "router.dhcps[0].domain-name=office.example",
     "router.syslog-address=192.168.0.9",
     "clock.daytime-server=ntp.example",
     "rip.rip-lan0-control=rip2",
     "rip.rip-lan0-security=enable",
     "rip.rip-lan0-key=r1p\\key",
     "mail.mail-account[2].server=pop.example",
     "mail.mail-account[2].password=m@il\\pw",
     "dialup1.dialup[1].provider-name=isp-one",
     "dialup1.dialup[1].password=dialpw1",
     "dialup2.dialup[2].dial-number[0]=0312345678",
     "dialup3.dialup[3].disc-time=120",
     "dialup1.ras.user-id[3]=remote4",
     "dialup1.ras.password[3]=raspw4",
     "lan-connection.dialup[4].password-recv=lanpw",
     "leased-line.network.password-send=netpw",
     "lan-port.ports[2].hlc=33",
     "lan-bod.bod-lan.add-stand-rate=70",
     "connection-limit.clr-hour=5",
     "auto-connect.auto-redial=enable",
     "tel-one.tel[0].dial-time=9",
     "tel-three.tel[2].ring-sound=ring3",
     "analog-common.ring-freq=20",
     "short-numbers.short-num[4]=0451234567",
     "incoming-standard.arrive-default.tel1=2",
     "incoming-by-number-two.arrive-rule[13].tel2=1"},
};

const Lines kTableAdds[] = {
    {"nat", "add", "number=3", "lan-address=192.168.0.10", "port=www", "protocol=tcp", "wan-address=*"},
    {"nat", "add", "number=32", "lan-address=192.168.0.11", "port=8080", "protocol=udp",
     "wan-address=203.0.113.5"},
    {"ipfilter", "add", "number=1", "action=reject", "route=wan0", "direction=in", "source-address=*",
     "source-port=*", "protocol=tcpsyn", "destination-address=192.168.0.0/24", "destination-port=who"},
    {"ipfilter", "add", "number=64", "action=pass", "route=lan0", "direction=inout",
     "source-address=192.168.0.0/24", "source-port=*", "protocol=established", "destination-address=*",
     "destination-port=*"},
    {"macfilter", "add", "number=7", "mac-address=00-80-6d-aa-bb-cc"},
    {"routing", "add", "number=2", "destination=10.1.0.0/16", "gateway=192.168.0.254", "route=lan0"},
    {"host", "add", "number=1", "address=192.168.0.20", "host-name=printer"},
    {"host", "add", "number=9", "address=192.168.0.21", "host-name=nas.office"},
};

const char* const kModes[] = {"ta", "dialup", "bband", "access"};
const char* const kTables[] = {"nat", "ipfilter", "macfilter", "routing", "host"};
// The show sections that hold the secrets set above (config show prints them masked).
const char* const kSecretSections[] = {"show wireless", "show rip",   "show mail",     "show bband",
                                       "show dialup 1", "show ras 4", "show dialup 4", "show network"};

class WholeDeviceRestoreTest : public KvxctlDeviceTest, public ::testing::WithParamInterface<Via> {
  protected:
    void startFactoryDevice() {
        saveInfo.counts = kSampleCounts;
        startDevice(GetParam(), SampleItems(kSampleCounts));
    }
    // kvxctl over telnet: the settings and the views of them. The save and the restore go over the transport
    // the configuration remembers (the parameter); the serial line would make the many settings runs slow.
    KvxctlRun onDevice(Lines args) {
        args.insert(args.begin(), {"--lan", device->sim().lanAddress()});
        return run(args);
    }
    std::string succeeded(const Lines& args) {
        const KvxctlRun result = onDevice(args);
        EXPECT_EQ(result.exitCode, 0) << args[0] << " " << args[1] << "\n" << result.err;
        return result.out;
    }

    // What the tools see of the device: config show --json in every mode, config table of every table and
    // the secrets as stored. Leaves the device in the last mode.
    std::map<std::string, std::string> snapshot() {
        std::map<std::string, std::string> seen;
        for (const char* mode : kModes) {
            succeeded({"config", "set", std::string("mode=") + mode, "--await-restart=60"});
            // The device's clock runs on: its date and time are no setting.
            auto shown = nlohmann::json::parse(succeeded({"--json", "config", "show"}));
            shown["settings"]["clock"].erase("device-date");
            shown["settings"]["clock"].erase("device-time");
            seen[std::string("mode ") + mode] = shown.dump(1);
        }
        for (const char* table : kTables) seen[table] = succeeded({"--json", "config", "table", table});
        for (const char* section : kSecretSections) {
            seen[section] = succeeded({"send", "--show-secrets", section});
        }
        return seen;
    }
    std::string identity() { return succeeded({"send", "show version"}); }
};

TEST_P(WholeDeviceRestoreTest, ARestoreIntoAFactoryDeviceBringsBackEveryAreaTableAndSecret) {
    startFactoryDevice();
    for (Lines settings : kSettings) {
        settings.insert(settings.begin(), {"config", "set"});
        settings.push_back("--await-restart=60");
        succeeded(settings);
    }
    for (const Lines& add : kTableAdds) {
        Lines args = {"config", "table"};
        args.insert(args.end(), add.begin(), add.end());
        args.push_back("--commit");
        succeeded(args);
    }
    ASSERT_EQ(run({"save", "whole.sav"}).exitCode, 0);
    const auto before = snapshot();

    startFactoryDevice();
    const std::string factoryHosts = succeeded({"--json", "config", "table", "host"});
    const std::string newIdentity = identity();
    const KvxctlRun restore = run({"restore", "--await-restart=60", "whole.sav"});
    ASSERT_EQ(restore.exitCode, 0) << restore.err;
    const auto after = snapshot();

    EXPECT_NE(factoryHosts, before.at("host")) << "the fresh device starts without the entries";
    for (const auto& [view, text] : before) EXPECT_EQ(after.at(view), text) << view;
    EXPECT_EQ(identity(), newIdentity) << "the restore does not make the device the one it was saved from";
}

INSTANTIATE_TEST_SUITE_P(Transports, WholeDeviceRestoreTest, ::testing::Values(Via::Lan, Via::Serial),
                         [](const auto& info) { return std::string(TransportName(info.param)); });

}  // namespace
}  // namespace kvx::cli::testing
