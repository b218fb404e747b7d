// The cycle every settings sheet shares, through the router sheets: opening (load, title, buttons, focus),
// Cancel and the close box, OK with nothing to store, the read and write errors, the input messages of
// several visited pages, and the same cycle in a stand-alone dialog of one page.
#include <gmock/gmock.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "link/process_link.h"
#include "settings/engine/operating_modes.h"
#include "settings/areas/router_area.h"
#include "settings/areas/router_pages.h"
#include "settings/engine/run_state.h"
#include "settings/pages/product_identity.h"
#include "settings/pages/router_page_classes.h"
#include "sheet_fixture.h"
#include "tests/ui/when_shown.h"

namespace kvx::settings::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(SheetTest, OpensLoadedWithTitleTabsAndTheFocusOnUpdate) {
    startSim();
    const struct {
        int mode, routerActionIsRouter;
        const char* title;
        const char* dnsTab;
    } cases[] = {
        {kModeDialup, 0, "ルータ設定 (wan0 → ISDN，lan0 → 無線LAN/LAN/USB-LAN，lan1 → 無効)", "ＤＮＳサーバ"},
        {kModeDialup, 1, "ルータ設定 (wan0 → ISDN，lan0 → 無線LAN/USB-LAN，lan1 → LAN)", "ＤＮＳサーバ"},
        {kModeBroadband, 0, "ルータ設定 (wan0 → LAN，lan0 → 無線LAN/USB-LAN，lan1 → 無効)", "ＤＮＳサーバ"},
        {kModeAccessPoint, 0, "ルータ設定 (wan0 → 無効，lan0 → 無線LAN/LAN/USB-LAN，lan1 → 無効)",
         "ＤＮＳサーバ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        runState().routerActionIsRouter = c.routerActionIsRouter;
        const int shown = openSheet(c.mode, [&](SettingsSheet& sheet) {
            EXPECT_EQ(sheet.windowTitle(), QString::fromUtf8(c.title));
            auto* tabs = Control<QTabWidget>(sheet, "pageTabs");
            ASSERT_NE(tabs, nullptr);
            QStringList captions;
            for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
            EXPECT_EQ(captions, (QStringList{"本体", "有線ＬＡＮ情報", "無線ＬＡＮ情報", "ＤＨＣＰサーバ",
                                             QString::fromUtf8(c.dnsTab), "ＳＹＳＬＯＧ"}));
            EXPECT_EQ(Control<QPushButton>(sheet, "okButton")->text(), QStringLiteral("更新"));
            EXPECT_EQ(Control<QPushButton>(sheet, "cancelButton")->text(), QStringLiteral("戻る"));
            EXPECT_EQ(Control<QPushButton>(sheet, "helpButton")->text(), QStringLiteral("ヘルプ"));
            EXPECT_EQ(sheet.focusWidget(), Control<QPushButton>(sheet, "okButton"));
            // The first page is filled from the device; the others wait for their first visit.
            ASSERT_NE(sheet.page(0), nullptr);
            EXPECT_TRUE(sheet.page(0)->pageInitialised());
            EXPECT_EQ(Control<QLineEdit>(sheet, "lan0Address")->text(), QStringLiteral("192.168.0.1"));
            for (int i = 1; i < sheet.pageCount(); ++i) EXPECT_EQ(sheet.page(i), nullptr) << i;
        });
        EXPECT_EQ(shown, 1);
    }
    EXPECT_THAT(setCommands(), IsEmpty());
    EXPECT_THAT(messages.shown(), IsEmpty());
}

TEST_F(SheetTest, CancelAndTheCloseBoxStoreNothing) {
    startSim();
    const std::function<void(SettingsSheet&)> closers[] = {
        [](SettingsSheet& sheet) { Control<QPushButton>(sheet, "cancelButton")->click(); },
        [](SettingsSheet& sheet) { sheet.close(); },
    };
    for (const auto& close : closers) {
        openSheet(kModeBroadband, [&](SettingsSheet& sheet) {
            Type(sheet, "routerName", QStringLiteral("changed"));
            for (int i = 1; i < sheet.pageCount(); ++i) Visit(sheet, i);
            Type(sheet, "essId", QStringLiteral("changed"));
            close(sheet);
            EXPECT_FALSE(sheet.isVisible());
            EXPECT_EQ(sheet.closeReason(), 0);
        });
    }
    EXPECT_THAT(setCommands(), IsEmpty());
    EXPECT_EQ(runState().settingsChanged, 0);
    EXPECT_EQ(deviceValue("router", "name:"), "kvx907");
}

TEST_F(SheetTest, OkWithNothingChangedSendsNothing) {
    startSim();
    // Prefixes the mask lists do not offer: the combo boxes show no selection and must not change them.
    sendToDevice("router address lan0 192.168.0.1/32");
    sendToDevice("router address lan1 10.0.0.1/0");
    const std::vector<std::string> prepared = setCommands();
    // Only the first page visited, then every page visited: nothing differs either way.
    for (const bool visitAll : {false, true}) {
        openSheet(kModeDialup, [&](SettingsSheet& sheet) {
            EXPECT_EQ(Control<QComboBox>(sheet, "lan0Mask")->currentIndex(), -1);
            if (visitAll) {
                for (int i = 1; i < sheet.pageCount(); ++i) Visit(sheet, i);
            }
            PressOk(sheet);
            EXPECT_FALSE(sheet.isVisible());
            EXPECT_EQ(sheet.closeReason(), 1);
        });
    }
    EXPECT_EQ(setCommands(), prepared);
    EXPECT_EQ(runState().settingsChanged, 0);
    EXPECT_EQ(runState().restartCount, 0);
    EXPECT_THAT(messages.shown(), IsEmpty());
}

TEST_F(SheetTest, ReadErrorIsShownAndTheSheetNeverOpens) {
    startSim({"--error", "show ether"});
    EXPECT_EQ(openSheet(kModeAccessPoint, [](SettingsSheet&) {}), 0);

    ASSERT_EQ(messages.shown().size(), 1u);
    const ui::ShownMessage& message = messages.shown().front();
    EXPECT_EQ(message.text, QStringLiteral("リードエラー"));
    EXPECT_EQ(message.caption, ProductTitle());
    EXPECT_EQ(message.icon, ui::MessageIcon::Stop);
    // The commands after the failing one are not sent.
    EXPECT_THAT(sim->receivedCommands(), ElementsAre("ATT1\\r", "show router\\r", "show ether\\r"));
}

TEST_F(SheetTest, WriteErrorStopsTheStoreAndCountsNoChange) {
    startSim({"--error", "router name"});
    openSheet(kModeDialup, [](SettingsSheet& sheet) {
        Choose(sheet, "lan0Mask", 14);  // prefix 16
        Type(sheet, "routerName", QStringLiteral("office"));
        Visit(sheet, 1);
        Choose(sheet, "etherMode", 2);
        PressOk(sheet);
    });

    ASSERT_THAT(Texts(messages.shown()), ElementsAre("ライトエラー"));
    EXPECT_EQ(messages.shown().front().icon, ui::MessageIcon::Stop);
    EXPECT_THAT(setCommands(), ElementsAre("router address lan0 192.168.0.1/16\\r", "router name office\\r"));
    EXPECT_EQ(runState().settingsChanged, 0);
    EXPECT_EQ(runState().restartCount, 1) << "the address command went through";
    EXPECT_EQ(deviceValue("router", "  lan0:"), "192.168.0.1/16");
    EXPECT_EQ(deviceValue("ether", "mode:"), "0");
}

TEST_F(SheetTest, InputErrorsOfVisitedPagesShowInPageOrderAndKeepTheSheetOpen) {
    startSim();
    openSheet(kModeBroadband, [this](SettingsSheet& sheet) {
        Visit(sheet, 2);
        Type(sheet, "essId", QStringLiteral("wlan-b"));
        Type(sheet, "rtsThreshold", QStringLiteral("4000"));
        Visit(sheet, 0);
        Type(sheet, "routerName", QStringLiteral("office"));
        Type(sheet, "masqAddress", QStringLiteral("10..1.1"));
        Visit(sheet, 5);
        PressOk(sheet);

        ASSERT_TRUE(sheet.isVisible());
        EXPECT_THAT(Texts(messages.shown()),
                    ElementsAre("ＩＰマスカレード用アドレスの入力に間違いがあります。",
                                "ＲＴＳ機能の入力に間違いがあります。"));
        for (const ui::ShownMessage& message : messages.shown()) {
            EXPECT_EQ(message.caption, ProductTitle());
            EXPECT_EQ(message.icon, ui::MessageIcon::None);
            EXPECT_EQ(message.buttons, ui::MessageButtons::Ok);
        }
        ASSERT_EQ(messages.shown().size(), 2u);
        EXPECT_EQ(messages.shown()[0].ownerName, QStringLiteral("CBbRtMain"));
        EXPECT_EQ(messages.shown()[1].ownerName, QStringLiteral("CRtWireless"));
        // The names copied before the failures are taken back; the first failing control is brought forward.
        EXPECT_EQ(workRecord().main, deviceRecord().main);
        EXPECT_EQ(workRecord().main.router.routerName, "kvx907");
        EXPECT_EQ(sheet.currentPageIndex(), 0);
        EXPECT_EQ(sheet.focusWidget(), Control<QLineEdit>(sheet, "masqAddress"));

        Type(sheet, "masqAddress", QStringLiteral("10.0.1.1"));
        Type(sheet, "rtsThreshold", QStringLiteral("3000"));
        PressOk(sheet);
        EXPECT_FALSE(sheet.isVisible());
    });
    EXPECT_EQ(messages.shown().size(), 2u);
    EXPECT_THAT(setCommands(), ElementsAre("router name office\\r", "router ip_masq address 10.0.1.1\\r",
                                           "wireless ess_id wlan-b\\r", "wireless rts 3000\\r"));
    EXPECT_EQ(runState().settingsChanged, 1);
}

TEST_F(SheetTest, StandAloneDialogRunsTheSameCycleOnItsOnePage) {
    startSim();
    SheetPlan plan{"CSyslogDlg", "ＳＹＳＬＯＧ設定", 30, {RouterSheet(kModeBroadband, 0).pages.back()}};
    LinkExchange exchange(link::ProcessLink());
    SettingsSheet dialog(plan, AreaDevice(RouterArea(), kModeBroadband, exchange), &MakeRouterPage, nullptr,
                         SettingsSheet::Style::kDialog);
    kvx::testing::WhenShown whenShown(QStringLiteral("CSyslogDlg"), [this](QWidget* window) {
        auto& shown = *qobject_cast<SettingsSheet*>(window);
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("ＳＹＳＬＯＧ設定"));
        EXPECT_FALSE(Control<QTabWidget>(shown, "pageTabs")->tabBar()->isVisible()) << "no tab for one page";
        EXPECT_EQ(Control<QLineEdit>(shown, "syslogFacility")->text(), QStringLiteral("1"));
        Type(shown, "syslogFacility", QStringLiteral("24"));
        PressOk(shown);
        EXPECT_THAT(Texts(messages.shown()), ElementsAre("ファシリティの入力に間違いがあります。"));
        Type(shown, "syslogFacility", QStringLiteral("5"));
        PressOk(shown);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(whenShown.count(), 1);
    EXPECT_THAT(setCommands(), ElementsAre("syslog facility 5\\r"));
    EXPECT_EQ(runState().settingsChanged, 1);
}

}  // namespace
}  // namespace kvx::settings::testing
