// The same edit made in a router sheet and with kvxctl config set reaches the device as the same bytes:
// each field of each page in all three router modes, one edit at a time (config_identity_fixture.h).
#include <gmock/gmock.h>

#include "config_identity_fixture.h"
#include "settings/engine/operating_modes.h"

namespace kvx::settings::testing {
namespace {

// Pairs one action in the router sheet with the single config set assignment it must equal.
// `modes` lists the router modes in which the field is edited, and defaults to every mode.
struct Edit {
    UserEdit edit;
    std::string assignment;
    ModeSet modes = kAnyMode;
};

// Fields edited in both WAN modes, dial-up and broadband, but not in access-point mode.
constexpr ModeSet kWan = kDialup | kBroadband;

// Built once on first call and shared by every mode of the suite. Combo items are chosen by
// position, while assignments hold the value the device gets, so a case pins that mapping:
// lan0Mask index 14 must send mask 16, and channel index 2 must send channel 3. dnsAddress types
// an empty string against an empty assignment, which checks that clearing a field also sends the
// same bytes.
const std::vector<Edit>& RouterEdits() {
    static const std::vector<Edit> edits = {
        {{0, "lan0Address", Action::kType, "192.168.10.1", 0}, "router.lan0-address=192.168.10.1"},
        {{0, "lan0Mask", Action::kChoose, {}, 14}, "router.lan0-mask=16"},
        {{0, "lan1Address", Action::kType, "192.168.20.1", 0}, "router.lan1-address=192.168.20.1", kDialup},
        {{0, "lan1Mask", Action::kChoose, {}, 21}, "router.lan1-mask=23", kDialup},
        {{0, "routerName", Action::kType, "branch-1", 0}, "router.router-name=branch-1"},
        {{0, "defaultGateway", Action::kType, "192.168.0.254", 0},
         "router.default-gateway=192.168.0.254",
         kAccessPoint},
        {{0, "ipFilter", Action::kRadio, {}, 1}, "router.ip-filter=enable", kWan},
        {{0, "routerAction", Action::kRadio, {}, 0}, "router.router-action=bridge", kDialup},
        {{0, "nat", Action::kRadio, {}, 0}, "router.nat=disable", kWan},
        {{0, "masqActive", Action::kRadio, {}, 0}, "router.masq-active=disable", kWan},
        {{0, "masqAddress", Action::kType, "203.0.113.5", 0}, "router.masq-address=203.0.113.5", kWan},
        {{0, "switchMode", Action::kRadio, {}, 1}, "router.switch-mode=connect", kDialup},
        {{0, "beep", Action::kRadio, {}, 0}, "router.beep=disable", kDialup},
        {{1, "etherMode", Action::kChoose, {}, 3}, "router.ether-mode=10_half"},
        {{2, "essId", Action::kType, "wlan-x", 0}, "router.ess-id=wlan-x"},
        {{2, "channel", Action::kChoose, {}, 2}, "router.channel=3"},
        {{2, "rtsThreshold", Action::kType, "500", 0}, "router.rts-threshold=500"},
        {{2, "fragmentThreshold", Action::kType, "1024", 0}, "router.fragment-threshold=1024"},
        {{2, "macFilter", Action::kRadio, {}, 1}, "router.mac-filter=enable"},
        {{2, "wepActive", Action::kRadio, {}, 1}, "router.wep-active=enable"},
        {{2, "wepKeyNumber", Action::kRadio, {}, 2}, "router.wep-key-number=2"},
        {{2, "wepKey0", Action::kType, "abcde", 0}, "router.wep-key[0]=abcde"},
        {{2, "wepKey3", Action::kType, "0xA1b2C3d4E5", 0}, "router.wep-key[3]=0xA1b2C3d4E5"},
        {{3, "active", Action::kRadio, {}, 0}, "router.dhcps[0].active=disable"},
        {{3, "rangeStart", Action::kType, "192.168.0.100", 0}, "router.dhcps[0].range-start=192.168.0.100"},
        {{3, "rangeEnd", Action::kType, "192.168.0.150", 0}, "router.dhcps[0].range-end=192.168.0.150"},
        {{3, "leaseTime", Action::kType, "24", 0}, "router.dhcps[0].lease-time=24"},
        {{3, "domainName", Action::kType, "lan.example", 0}, "router.dhcps[0].domain-name=lan.example"},
        {{3, "dnsAddress", Action::kType, "", 0}, "router.dhcps[0].dns-address="},
        {{3, "defaultAddress", Action::kType, "192.168.0.254", 0},
         "router.dhcps[0].default-address=192.168.0.254"},
        {{4, "dnsForwarding", Action::kRadio, {}, 0}, "router.dns-forwarding=disable"},
        {{4, "dnsServer0", Action::kType, "10.0.0.53", 0}, "router.dns-server[0]=10.0.0.53", kAccessPoint},
        {{4, "dnsServer1", Action::kType, "10.0.0.54", 0}, "router.dns-server[1]=10.0.0.54", kAccessPoint},
        {{5, "syslogActive", Action::kRadio, {}, 1}, "router.syslog-active=enable"},
        {{5, "syslogDebug", Action::kCheck, {}, 0}, "router.syslog-debug=enable"},
        {{5, "syslogInfo", Action::kCheck, {}, 0}, "router.syslog-info=enable"},
        {{5, "syslogNotice", Action::kCheck, {}, 0}, "router.syslog-notice=enable"},
        {{5, "syslogAddress", Action::kType, "192.168.0.10", 0}, "router.syslog-address=192.168.0.10"},
        {{5, "syslogFacility", Action::kType, "23", 0}, "router.syslog-facility=23"},
    };
    return edits;
}

// The parameter is the router operating mode. It is passed to each case and tested against each
// Edit's ModeSet.
class RouterConfigIdentityTest : public ConfigIdentityTest, public ::testing::WithParamInterface<int> {};

TEST_P(RouterConfigIdentityTest, EachFieldOfEachPageSendsTheSameBytes) {
    const int mode = GetParam();
    // Started once per mode. expectSameBytes leaves both devices holding the same values, so every
    // edit runs on the same pair with the earlier edits still applied.
    startDevices();
    for (const Edit& edit : RouterEdits()) {
        // Each field becomes its own one-edit case, so a mismatch is reported per field. Edits
        // outside the current mode are skipped; for example, lan1Address runs only for
        // kModeDialup.
        if (edit.modes.has(mode)) expectSameBytes({"router", mode, {edit.edit}, {edit.assignment}});
    }
    // No message box may appear during the whole run. A refused edit would fail here even if the
    // bytes that did go out matched.
    EXPECT_THAT(Texts(messages.shown()), ::testing::IsEmpty());
}

// One instance per router mode. The name generator uses the mode's keyword, so failures name the
// mode rather than an index.
INSTANTIATE_TEST_SUITE_P(RouterModes, RouterConfigIdentityTest,
                         ::testing::Values(kModeDialup, kModeBroadband, kModeAccessPoint),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(ActionModeKeyword(info.param));
                         });

}  // namespace
}  // namespace kvx::settings::testing
