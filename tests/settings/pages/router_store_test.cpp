// A whole edit of each router sheet: every page changed through its controls, 更新, then the set commands
// the device received (in the store's order, with the restart marks counted) and the device's working
// configuration; opening the sheet again shows the new values.
#include <gmock/gmock.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "settings/engine/operating_modes.h"
#include "settings/engine/run_state.h"
#include "sheet_fixture.h"

namespace kvx::settings::testing {
namespace {

// One expected device value: the section, the key as the device prints it (leading spaces
// included) and the value text.
struct DeviceKey {
    std::string section, key, value;
};

// One operating mode's part of the test: how to edit its main page, the set commands and restart
// marks that edit must produce, and the device values it must leave.
struct ModeCase {
    const char* name;
    int mode;
    std::function<void(SettingsSheet&)> editMain;
    std::vector<std::string> mainCommands;
    int mainRestarts;
    std::vector<DeviceKey> mainValues;
};

// Lets googletest print a case by its name instead of its bytes.
void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

// Makes the same edits on pages 1 to 5 in every mode; the DNS servers are typed only in access
// point mode, the only sheet that has them.
void EditCommonPages(SettingsSheet& sheet, int mode) {
    Visit(sheet, 1);
    // Index 4 is 10Base-T Full Duplex, sent as 10_full and stored as mode 4.
    Choose(sheet, "etherMode", 4);

    Visit(sheet, 2);
    Type(sheet, "essId", QStringLiteral("wlan-x"));
    // Channel items start at 1, so index 2 is channel 3.
    Choose(sheet, "channel", 2);
    Type(sheet, "rtsThreshold", QStringLiteral("500"));
    Type(sheet, "fragmentThreshold", QStringLiteral("1024"));
    ClickRadio(sheet, "macFilter", 1);
    ClickRadio(sheet, "wepActive", 1);
    ClickRadio(sheet, "wepKeyNumber", 2);
    Type(sheet, "wepKey0", QStringLiteral("abcde"));
    Type(sheet, "wepKey2", QStringLiteral("0xA1b2C3d4E5"));

    Visit(sheet, 3);
    ClickRadio(sheet, "active", 0);
    Type(sheet, "rangeStart", QStringLiteral("192.168.0.100"));
    Type(sheet, "rangeEnd", QStringLiteral("192.168.0.150"));
    Type(sheet, "leaseTime", QStringLiteral("24"));
    Type(sheet, "domainName", QStringLiteral("lan.example"));
    // Clearing the DNS address sends an empty value, which the device keeps as 0.0.0.0.
    Type(sheet, "dnsAddress", QString());
    Type(sheet, "defaultAddress", QStringLiteral("192.168.0.254"));
    // The lease time typed after switching belongs to lan1; lan0 keeps 24.
    Choose(sheet, "dhcpLanSelect", 1);
    Type(sheet, "leaseTime", QStringLiteral("48"));

    Visit(sheet, 4);
    ClickRadio(sheet, "dnsForwarding", 0);
    if (mode == kModeAccessPoint) {
        Type(sheet, "dnsServer0", QStringLiteral("10.0.0.53"));
        Type(sheet, "dnsServer1", QStringLiteral("10.0.0.54"));
    }

    Visit(sheet, 5);
    ClickRadio(sheet, "syslogActive", 1);
    // Each click toggles a box; debug and notice become enabled while info stays off.
    Control<QCheckBox>(sheet, "syslogDebug")->click();
    Control<QCheckBox>(sheet, "syslogNotice")->click();
    Type(sheet, "syslogAddress", QStringLiteral("192.168.0.10"));
    Type(sheet, "syslogFacility", QStringLiteral("23"));
}

// Lists the set commands EditCommonPages must cause, in store order: ether, wireless, DHCP lan0
// then lan1, DNS, syslog.
std::vector<std::string> CommonCommands(int mode) {
    std::vector<std::string> commands = {
        "ether mode 10_full\\r",
        "wireless ess_id wlan-x\\r",
        "wireless chanel 3\\r",
        "wireless rts 500\\r",
        "wireless flagm 1024\\r",
        "wireless mac_filter enable\\r",
        "wireless security active enable\\r",
        "wireless security number 2\\r",
        "wireless security key 0 abcde\\r",
        "wireless security key 2 0xA1b2C3d4E5\\r",
        "dhcps active lan0 disable\\r",
        "dhcps range_address 0 lan0 192.168.0.100\\r",
        "dhcps range_address 1 lan0 192.168.0.150\\r",
        "dhcps lease_time lan0 24\\r",
        "dhcps domain_name lan0 lan.example\\r",
        "dhcps dns_address 0 lan0 \\r",
        "dhcps default_address lan0 192.168.0.254\\r",
        "dhcps lease_time lan1 48\\r",
        "dns forwarding disable\\r",
    };
    // The DNS server commands follow the forwarding command and come only in access point mode.
    if (mode == kModeAccessPoint) {
        commands.push_back("dns dns_address 0 10.0.0.53\\r");
        commands.push_back("dns dns_address 1 10.0.0.54\\r");
    }
    for (const char* syslog : {"syslog active enable\\r", "syslog debug enable\\r", "syslog notice enable\\r",
                               "syslog address 192.168.0.10\\r", "syslog facility 23\\r"}) {
        commands.push_back(syslog);
    }
    return commands;
}
constexpr int kCommonRestarts = 12;  // nine wireless commands, lan0's active and range

// Includes the untouched syslog info key to show that clicking debug and notice left it at 0.
const std::vector<DeviceKey> kCommonValues = {
    {"ether", "mode:", "4"},
    {"wireless", "ess_id:", "wlan-x"},
    {"wireless", "chanel:", "3"},
    {"wireless", "  number:", "2"},
    {"wireless", "  key2:", "0xA1b2C3d4E5"},
    {"dhcps lan0", "active:", "0"},
    {"dhcps lan0", "  end:", "192.168.0.150"},
    {"dhcps lan0", "  pri_address:", "0.0.0.0"},
    {"dhcps lan1", "lease_time:", "48"},
    {"dns", "forwarding:", "0"},
    {"syslog", "notice:", "1"},
    {"syslog", "info:", "0"},
    {"syslog", "facility:", "23"},
};

class RouterStoreTest : public SheetTest, public ::testing::WithParamInterface<ModeCase> {};

// Edits the main page then the common pages, stores with OK, checks commands, run state and
// device, then reopens the sheet.
TEST_P(RouterStoreTest, EveryPageEditedIsStoredAndShownAgain) {
    const ModeCase& c = GetParam();
    startSim();
    openSheet(c.mode, [&](SettingsSheet& sheet) {
        c.editMain(sheet);
        EditCommonPages(sheet, c.mode);
        PressOk(sheet);
        // A store without errors closes the sheet.
        EXPECT_FALSE(sheet.isVisible());
    });
    EXPECT_THAT(messages.shown(), ::testing::IsEmpty());

    // Main page commands come first, then the common ones.
    std::vector<std::string> expected = c.mainCommands;
    for (const std::string& command : CommonCommands(c.mode)) expected.push_back(command);
    EXPECT_EQ(setCommands(), expected);
    // One store counts as one settings change; each command carrying a restart mark adds one to
    // the restart count.
    EXPECT_EQ(runState().settingsChanged, 1);
    EXPECT_EQ(runState().restartCount, c.mainRestarts + kCommonRestarts);

    std::vector<DeviceKey> values = c.mainValues;
    values.insert(values.end(), kCommonValues.begin(), kCommonValues.end());
    for (const DeviceKey& value : values) {
        EXPECT_EQ(deviceValue(value.section, value.key), value.value) << value.section << " " << value.key;
    }

    // The reopened sheet must show the stored values, and OK with nothing changed must send no
    // further command.
    openSheet(c.mode, [&](SettingsSheet& sheet) {
        for (int i = 1; i < sheet.pageCount(); ++i) Visit(sheet, i);
        EXPECT_EQ(Control<QComboBox>(sheet, "etherMode")->currentIndex(), 4);
        EXPECT_EQ(Control<QComboBox>(sheet, "channel")->currentText(), QStringLiteral("3"));
        EXPECT_TRUE(Control<QRadioButton>(sheet, "wepKeyNumber2")->isChecked());
        EXPECT_EQ(Control<QLineEdit>(sheet, "wepKey2")->text(), QStringLiteral("0xA1b2C3d4E5"));
        // The DHCP page opens on lan0, so lease time shows lan0's 24 and not lan1's 48.
        EXPECT_EQ(Control<QLineEdit>(sheet, "leaseTime")->text(), QStringLiteral("24"));
        EXPECT_EQ(Control<QLineEdit>(sheet, "dnsAddress")->text(), QString()) << "0.0.0.0 shows empty";
        EXPECT_TRUE(Control<QCheckBox>(sheet, "syslogNotice")->isChecked());
        EXPECT_EQ(Control<QLineEdit>(sheet, "syslogAddress")->text(), QStringLiteral("192.168.0.10"));
        PressOk(sheet);
    });
    EXPECT_EQ(setCommands(), expected) << "the values shown again are the values stored";
}

// One case per mode; the restart counts are only the marks the main page's commands add to the
// common twelve.
const ModeCase kModes[] = {
    {"Dialup",
     kModeDialup,
     [](SettingsSheet& sheet) {
         // lan0's mask is left alone, so its command keeps prefix 24.
         Type(sheet, "lan0Address", QStringLiteral("192.168.10.1"));
         Type(sheet, "lan1Address", QStringLiteral("192.168.20.1"));
         // Mask index 14 is prefix 16, since index i holds prefix i + 2.
         Choose(sheet, "lan1Mask", 14);
         Type(sheet, "routerName", QStringLiteral("dialup"));
         ClickRadio(sheet, "ipFilter", 1);
         // Button 0 of routerAction is bridge, stored as action 0; switchMode 1 is connect, stored
         // as switch 1.
         ClickRadio(sheet, "routerAction", 0);
         ClickRadio(sheet, "nat", 0);
         ClickRadio(sheet, "masqActive", 0);
         Type(sheet, "masqAddress", QStringLiteral("203.0.113.5"));
         ClickRadio(sheet, "switchMode", 1);
         ClickRadio(sheet, "beep", 0);
     },
     {"router address lan0 192.168.10.1/24\\r", "router address lan1 192.168.20.1/16\\r",
      "router name dialup\\r", "router ip_filter enable\\r", "router action bridge\\r",
      "router nat disable\\r", "router ip_masq active disable\\r", "router ip_masq address 203.0.113.5\\r",
      "router switch connect\\r", "router beep disable\\r"},
     2,
     {{"router", "  lan0:", "192.168.10.1/24"},
      {"router", "  lan1:", "192.168.20.1/16"},
      {"router", "action:", "0"},
      {"router", "  address:", "203.0.113.5"},
      {"router", "switch:", "1"},
      {"router", "beep:", "0"}}},
    {"Broadband",
     kModeBroadband,
     [](SettingsSheet& sheet) {
         Choose(sheet, "lan0Mask", 21);  // only the mask: the address goes with it
         Type(sheet, "routerName", QStringLiteral("bband"));
         ClickRadio(sheet, "ipFilter", 1);
         // nat 0 and masqActive 0 send disable, stored as 0.
         ClickRadio(sheet, "nat", 0);
         ClickRadio(sheet, "masqActive", 0);
         Type(sheet, "masqAddress", QStringLiteral("203.0.113.6"));
     },
     {"router address lan0 192.168.0.1/23\\r", "router name bband\\r", "router ip_filter enable\\r",
      "router nat disable\\r", "router ip_masq active disable\\r", "router ip_masq address 203.0.113.6\\r"},
     1,
     {{"router", "  lan0:", "192.168.0.1/23"},
      {"router", "name:", "bband"},
      {"router", "nat:", "0"},
      {"router", "  active:", "0"}}},
    {"AccessPoint",
     kModeAccessPoint,
     [](SettingsSheet& sheet) {
         // The access point sheet's lan0 address goes out with the unchanged prefix 24.
         Type(sheet, "lan0Address", QStringLiteral("192.168.0.2"));
         Type(sheet, "routerName", QStringLiteral("ap"));
         // Only this mode has a default gateway; its DNS servers come from the common pages and
         // land in the device's dns section.
         Type(sheet, "defaultGateway", QStringLiteral("192.168.0.254"));
     },
     {"router address lan0 192.168.0.2/24\\r", "router name ap\\r",
      "router default_route gateway 192.168.0.254\\r"},
     1,
     {{"router", "  lan0:", "192.168.0.2/24"},
      {"router", "  gateway:", "192.168.0.254"},
      {"dns", "  pri_address:", "10.0.0.53"},
      {"dns", "  sec_address:", "10.0.0.54"}}},
};

// Names each instance after its case, such as
// Modes/RouterStoreTest.EveryPageEditedIsStoredAndShownAgain/Dialup.
INSTANTIATE_TEST_SUITE_P(Modes, RouterStoreTest, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kvx::settings::testing
