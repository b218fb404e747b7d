// The controls of the router pages as a user meets them: which controls each mode's sheet has, the items of
// the combo boxes, the radio and check box texts, the limits, and the values the device reported.
#include <gmock/gmock.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "settings/pages/dial_edit.h"
#include "settings/engine/operating_modes.h"
#include "sheet_fixture.h"

namespace kvx::settings::testing {
namespace {

// Collects every item text of the named combo box in order; a missing combo yields an empty list,
// so the comparison fails instead of the test crashing.
QStringList Items(SettingsSheet& sheet, const char* combo) {
    QStringList items;
    if (auto* control = Control<QComboBox>(sheet, combo)) {
        for (int i = 0; i < control->count(); ++i) items << control->itemText(i);
    }
    return items;
}

QStringList ButtonTexts(SettingsSheet& sheet, const char* group, int count) {
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromLatin1(group) + QString::number(i);
        auto* button = sheet.findChild<QRadioButton*>(name);
        texts << (button ? button->text() : QStringLiteral("<none>"));
    }
    return texts;
}

// Runs the same checks against the dial-up, broadband and access point sheets in turn.
TEST_F(SheetTest, EachModeHasItsOwnControls) {
    startSim();
    // Each case lists control names that must exist in that mode's sheet and names that must not;
    // names ending in 0 are the first button of a radio group.
    const struct {
        int mode;
        std::vector<const char*> present, absent;
    } cases[] = {
        {kModeDialup,
         {"lan0Address", "lan0Mask", "lan1Address", "lan1Mask", "routerName", "routerAction0", "switchMode0",
          "nat0", "masqActive0", "masqAddress", "ipFilter0", "beep0", "dnsForwarding0"},
         {"defaultGateway", "dnsServer0"}},
        {kModeBroadband,
         {"lan0Address", "lan0Mask", "routerName", "ipFilter0", "nat0", "masqActive0", "masqAddress",
          "dnsForwarding0"},
         {"lan1Address", "routerAction0", "switchMode0", "beep0", "defaultGateway", "dnsServer0"}},
        {kModeAccessPoint,
         {"lan0Address", "lan0Mask", "routerName", "defaultGateway", "dnsForwarding0", "dnsServer0",
          "dnsServer1"},
         {"lan1Address", "nat0", "masqActive0", "masqAddress", "ipFilter0", "routerAction0"}},
    };
    for (const auto& c : cases) {
        // Labels any failure inside the loop with the mode's number.
        SCOPED_TRACE(c.mode);
        openSheet(c.mode, [&](SettingsSheet& sheet) {
            // Shows every page from 1 on before the lookups, so the checks cover the controls of
            // all pages and not only the first.
            for (int i = 1; i < sheet.pageCount(); ++i) Visit(sheet, i);
            for (const char* name : c.present) EXPECT_NE(sheet.findChild<QWidget*>(name), nullptr) << name;
            for (const char* name : c.absent) EXPECT_EQ(sheet.findChild<QWidget*>(name), nullptr) << name;
            // Every mode's DHCP page offers both groups.
            EXPECT_EQ(Items(sheet, "dhcpLanSelect"), (QStringList{"lan0", "lan1"}));
        });
    }
}

// Checks the dial-up sheet, which has both LANs and all the radio groups checked below.
TEST_F(SheetTest, ControlsShowTheirItemsLimitsAndTheDeviceValues) {
    startSim();
    openSheet(kModeDialup, [](SettingsSheet& sheet) {
        for (int i = 1; i < sheet.pageCount(); ++i) Visit(sheet, i);

        const QStringList masks = Items(sheet, "lan0Mask");
        // The mask list covers prefixes 2 to 30, which is 29 entries; index i holds prefix i + 2,
        // so prefix 24 sits at index 22.
        ASSERT_EQ(masks.size(), 29);
        EXPECT_EQ(masks.front(), QStringLiteral("2 (192.0.0.0)"));
        EXPECT_EQ(masks[22], QStringLiteral("24 (255.255.255.0)"));
        EXPECT_EQ(masks.back(), QStringLiteral("30 (255.255.255.252)"));
        EXPECT_EQ(Items(sheet, "lan1Mask"), masks);
        EXPECT_EQ(Control<QComboBox>(sheet, "lan0Mask")->currentIndex(), 22) << "prefix 24 is index 22";
        EXPECT_EQ(Control<QLineEdit>(sheet, "lan1Address")->text(), QString()) << "0.0.0.0 shows empty";

        EXPECT_EQ(Items(sheet, "etherMode"),
                  (QStringList{"自動", "100Base-Tx Half Duplex", "100Base-Tx Full Duplex",
                               "10Base-T Half Duplex", "10Base-T Full Duplex"}));
        // The channel list is 1 to 14 as plain numbers, and the device's channel shows as the text
        // 11.
        QStringList channels;
        for (int channel = 1; channel <= 14; ++channel) channels << QString::number(channel);
        EXPECT_EQ(Items(sheet, "channel"), channels);
        EXPECT_EQ(Control<QComboBox>(sheet, "channel")->currentText(), QStringLiteral("11"));
        EXPECT_EQ(Control<QLineEdit>(sheet, "rtsThreshold")->text(), QStringLiteral("2347"));

        // Radio texts are read by position, so these also pin the order: routerAction0 carries
        // ブリッジ機能 and routerAction1 ルータ機能.
        EXPECT_EQ(ButtonTexts(sheet, "routerAction", 2), (QStringList{"ブリッジ機能", "ルータ機能"}));
        EXPECT_EQ(ButtonTexts(sheet, "switchMode", 2), (QStringList{"ＢＯＤ", "接続・切断"}));
        EXPECT_EQ(ButtonTexts(sheet, "nat", 2), (QStringList{"無効", "有効"}));
        EXPECT_EQ(ButtonTexts(sheet, "wepKeyNumber", 4),
                  (QStringList{"暗号キー１", "暗号キー２", "暗号キー３", "暗号キー４"}));
        // The device's reported values select the second button of both groups.
        EXPECT_TRUE(Control<QRadioButton>(sheet, "routerAction1")->isChecked());
        EXPECT_TRUE(Control<QRadioButton>(sheet, "beep1")->isChecked());
        EXPECT_EQ(Control<QCheckBox>(sheet, "syslogDebug")->text(), QStringLiteral("ＤＥＢＵＧ"));
        EXPECT_EQ(Control<QCheckBox>(sheet, "syslogInfo")->text(), QStringLiteral("ＩＮＦＯ"));
        EXPECT_EQ(Control<QCheckBox>(sheet, "syslogNotice")->text(), QStringLiteral("ＮＯＴＩＣＥ"));
        EXPECT_EQ(Control<QLabel>(sheet, "dhcpLanSelectLabel")->text(), QStringLiteral("経路選択"));

        // Free-text fields are plain line edits, not DialEdit, limited to 64.
        for (const char* text : {"routerName", "essId", "wepKey0", "wepKey3", "domainName"}) {
            auto* edit = Control<QLineEdit>(sheet, text);
            EXPECT_EQ(qobject_cast<DialEdit*>(edit), nullptr) << text;
            EXPECT_EQ(edit->maxLength(), 64) << text;
        }
        // Address and number fields are DialEdit controls, each limited to 18 characters.
        for (const char* dial :
             {"lan0Address", "lan1Address", "masqAddress", "rtsThreshold", "fragmentThreshold", "rangeStart",
              "rangeEnd", "leaseTime", "dnsAddress", "defaultAddress", "syslogAddress", "syslogFacility"}) {
            auto* edit = Control<QLineEdit>(sheet, dial);
            EXPECT_NE(qobject_cast<DialEdit*>(edit), nullptr) << dial;
            EXPECT_EQ(edit->maxLength(), 18) << dial;
        }
    });
}

}  // namespace
}  // namespace kvx::settings::testing
