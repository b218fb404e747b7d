// Text fields of the router sheets: a control character arriving by paste is refused as it arrives, Japanese
// text goes to the device as CP932 and comes back decoded, and the limits count the
// device's bytes. Also the dial-up title following the wired-wireless operation stored.
#include <gmock/gmock.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include "settings/engine/operating_modes.h"
#include "settings/engine/run_state.h"
#include "sheet_fixture.h"

namespace kvx::settings::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A paste holding a carriage return is refused whole: the edit's text stays, and no command
// follows from it.
TEST_F(SheetTest, PastedLineBreakInATextIsRefusedAsItIsPasted) {
    startSim();
    openSheet(kModeBroadband, [](SettingsSheet& sheet) {
        auto* name = Control<QLineEdit>(sheet, "routerName");
        const QString before = name->text();
        name->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("office\rrouter nat disable"));
        name->paste();
        EXPECT_EQ(name->text(), before) << "the edit keeps its text";
        // A clean paste over the same selection is taken, and only it reaches the device, as one
        // command.
        QApplication::clipboard()->setText(QStringLiteral("office"));
        name->selectAll();
        name->paste();
        PressOk(sheet);
    });
    EXPECT_THAT(messages.shown(), IsEmpty());
    EXPECT_THAT(setCommands(), ElementsAre("router name office\\r"));
}

TEST_F(SheetTest, JapaneseRouterNameIsStoredAsCp932AndShownBack) {
    startSim();
    const QString name = QStringLiteral("東京ルータ");
    openSheet(kModeAccessPoint, [&](SettingsSheet& sheet) {
        Type(sheet, "routerName", name);
        EXPECT_EQ(Control<QLineEdit>(sheet, "routerName")->text(), name);
        PressOk(sheet);
    });
    EXPECT_THAT(messages.shown(), IsEmpty());
    // 東 京 ル ー タ in CP932.
    const std::string cp932 = "\x93\x8c\x8b\x9e\x83\x8b\x81\x5b\x83\x5e";
    // The recorded command shows the bytes escaped; the device's stored value is compared raw on
    // the next line.
    EXPECT_THAT(setCommands(), ElementsAre("router name \\x93\\x8c\\x8b\\x9e\\x83\\x8b\\x81[\\x83^\\r"));
    EXPECT_EQ(deviceValue("router", "name:"), cp932);
    // The reopened sheet must decode the stored bytes back into the same five characters.
    openSheet(kModeAccessPoint, [&](SettingsSheet& sheet) {
        EXPECT_EQ(Control<QLineEdit>(sheet, "routerName")->text(), name);
    });
}

TEST_F(SheetTest, TextLimitsCountDeviceBytes) {
    startSim();
    openSheet(kModeAccessPoint, [](SettingsSheet& sheet) {
        // 40 double-byte characters are 80 bytes, over the 64 the field allows.
        Type(sheet, "routerName", QString(40, QChar(u'東')));
        EXPECT_EQ(Control<QLineEdit>(sheet, "routerName")->text(), QString(32, QChar(u'東')))
            << "64 bytes: 32 double-byte characters";
        // Single-byte text is cut at 64 characters, one byte each.
        Type(sheet, "routerName", QString(70, QLatin1Char('r')));
        EXPECT_EQ(Control<QLineEdit>(sheet, "routerName")->text().size(), 64);
    });
}

// The dial-up title follows the operation last stored through this sheet.
TEST_F(SheetTest, DialupTitleFollowsTheStoredWiredWirelessOperation) {
    startSim();
    const QString bridgeTitle =
        QStringLiteral("ルータ設定 (wan0 → ISDN，lan0 → 無線LAN/LAN/USB-LAN，lan1 → 無効)");
    const QString routerTitle =
        QStringLiteral("ルータ設定 (wan0 → ISDN，lan0 → 無線LAN/USB-LAN，lan1 → LAN)");
    const struct {
        int choice;
        const char* command;
        const QString& titleNow;
    } steps[] = {{0, "router action bridge\\r", bridgeTitle}, {1, "router action router\\r", bridgeTitle}};
    for (const auto& step : steps) {
        openSheet(kModeDialup, [&](SettingsSheet& sheet) {
            EXPECT_EQ(sheet.windowTitle(), step.titleNow);
            ClickRadio(sheet, "routerAction", step.choice);
            PressOk(sheet);
        });
        EXPECT_EQ(setCommands().back(), step.command);
        // Choice 0 stores false, choice 1 stores true.
        EXPECT_EQ(runState().routerActionIsRouter, step.choice);
    }
    // Only after router is stored does the next open show the router title.
    openSheet(kModeDialup, [&](SettingsSheet& sheet) { EXPECT_EQ(sheet.windowTitle(), routerTitle); });
}

}  // namespace
}  // namespace kvx::settings::testing
