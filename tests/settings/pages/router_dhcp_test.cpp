// The DHCP page's lan0/lan1 switch: page-local copies of both groups, the controls kept per group when the
// selection changes (a field that fails its rule is skipped silently), and OK examining only the group shown.
#include <gmock/gmock.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "settings/engine/operating_modes.h"
#include "settings/pages/rt_dhcp_page.h"
#include "sheet_fixture.h"

namespace kvx::settings::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Index of the DHCP page in the sheet, as passed to Visit.
constexpr int kDhcpPage = 3;

QString Text(SettingsSheet& sheet, const char* edit) { return Control<QLineEdit>(sheet, edit)->text(); }

// Access point sheet: edits made in one group survive switching away and back, and OK sends each
// group's changed fields.
TEST_F(SheetTest, DhcpGroupsSwitchWithTheirOwnValues) {
    startSim();
    openSheet(kModeAccessPoint, [](SettingsSheet& sheet) {
        Visit(sheet, kDhcpPage);
        auto* select = Control<QComboBox>(sheet, "dhcpLanSelect");
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->currentText(), QStringLiteral("lan0"));
        EXPECT_EQ(Text(sheet, "rangeStart"), QStringLiteral("192.168.0.2"));

        Type(sheet, "leaseTime", QStringLiteral("24"));
        QTest::keyClick(select, Qt::Key_Down);  // the keyboard changes the group as the list does
        EXPECT_EQ(select->currentText(), QStringLiteral("lan1"));
        EXPECT_EQ(Text(sheet, "rangeStart"), QStringLiteral("192.168.1.2"));
        EXPECT_EQ(Text(sheet, "leaseTime"), QStringLiteral("72"));
        Type(sheet, "domainName", QStringLiteral("lan1.example"));
        // Clicks the first active button while lan1 is shown; the expected commands show it means
        // disable.
        ClickRadio(sheet, "active", 0);

        // Back on lan0 the page shows lan0's copy: its lease time 24, no domain name and its own
        // active choice.
        Choose(sheet, "dhcpLanSelect", 0);
        EXPECT_EQ(Text(sheet, "leaseTime"), QStringLiteral("24"));
        EXPECT_EQ(Text(sheet, "domainName"), QString());
        EXPECT_TRUE(Control<QRadioButton>(sheet, "active1")->isChecked());
        Choose(sheet, "dhcpLanSelect", 1);
        EXPECT_EQ(Text(sheet, "domainName"), QStringLiteral("lan1.example"));
        EXPECT_TRUE(Control<QRadioButton>(sheet, "active0")->isChecked());
        PressOk(sheet);
    });
    EXPECT_THAT(messages.shown(), IsEmpty());
    // Only changed fields are sent, lan0's before lan1's; lan1's active command comes before its
    // domain name.
    EXPECT_THAT(setCommands(), ElementsAre("dhcps lease_time lan0 24\\r", "dhcps active lan1 disable\\r",
                                           "dhcps domain_name lan1 lan1.example\\r"));
}

// Dial-up sheet: a field failing its rule when the group is switched falls back to its stored
// value without a message, but OK on a failing field keeps the sheet open.
TEST_F(SheetTest, DhcpSwitchSkipsFailingFieldsSilentlyAndOkChecksTheGroupShown) {
    startSim();
    openSheet(kModeDialup, [this](SettingsSheet& sheet) {
        Visit(sheet, kDhcpPage);
        Type(sheet, "leaseTime", QStringLiteral("0"));  // below 1
        // An octet above 255 fails the address rule.
        Type(sheet, "rangeEnd", QStringLiteral("192.168.0.300"));
        Type(sheet, "domainName", QStringLiteral("lan0.example"));
        Choose(sheet, "dhcpLanSelect", 1);
        EXPECT_THAT(messages.shown(), IsEmpty()) << "the switch shows no message";

        Choose(sheet, "dhcpLanSelect", 0);
        EXPECT_EQ(Text(sheet, "leaseTime"), QStringLiteral("72")) << "the failing field kept its value";
        EXPECT_EQ(Text(sheet, "rangeEnd"), QStringLiteral("192.168.0.33"));
        EXPECT_EQ(Text(sheet, "domainName"), QStringLiteral("lan0.example"));

        Choose(sheet, "dhcpLanSelect", 1);
        // One more than 999999, the largest lease time the later OK accepts.
        Type(sheet, "leaseTime", QStringLiteral("1000000"));
        PressOk(sheet);
        ASSERT_TRUE(sheet.isVisible());
        ASSERT_THAT(Texts(messages.shown()), ElementsAre("リース時間の入力に間違いがあります。"));
        // The message's owner name is checked as well as its text.
        EXPECT_EQ(messages.shown().front().ownerName, QStringLiteral("CRtDhcp"));

        Type(sheet, "leaseTime", QStringLiteral("999999"));
        PressOk(sheet);
    });
    // The corrected OK adds no second message.
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_THAT(setCommands(),
                ElementsAre("dhcps domain_name lan0 lan0.example\\r", "dhcps lease_time lan1 999999\\r"));
    // lan0's failing lease time of 0 was never sent, so the device keeps 72.
    EXPECT_EQ(deviceValue("dhcps lan0", "lease_time:"), "72");
}

}  // namespace
}  // namespace kvx::settings::testing
