// The cycle every settings sheet shares, through the router sheets: opening (load, title, buttons, focus),
// Cancel and the close box, OK with nothing to store, the read and write errors, the input messages of
// several visited pages, a save order of the plan's own, and the stand-alone dialog cycle on one plan page.
#include <gmock/gmock.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "link/expect_code.h"
#include "link/process_link.h"
#include "settings/areas/record_parts.h"
#include "settings/areas/router_area.h"
#include "settings/areas/router_plans.h"
#include "settings/engine/operating_modes.h"
#include "settings/engine/run_state.h"
#include "settings/pages/product_identity.h"
#include "settings/pages/router_page_classes.h"
#include "settings/pages/settings_dialog.h"
#include "sheet_fixture.h"
#include "tests/ui/when_shown.h"

namespace kvx::settings::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the same open-and-inspect pass over the three modes, and over both values of
// routerActionIsRouter in dialup mode; each case resets the flag before opening, so no case
// inherits the previous case's title.
TEST_F(SheetTest, OpensLoadedWithTitleTabsAndTheFocusOnUpdate) {
    startSim();
    // Each case pairs a mode and the routerActionIsRouter flag with its expected title. In dialup,
    // flag 0 puts LAN on lan0 and leaves lan1 "無効", while flag 1 moves LAN to lan1 and keeps only
    // 無線LAN/USB-LAN on lan0.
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
        // The title is checked right after the sheet is shown, so the flag has to be in run state
        // before openSheet starts.
        runState().routerActionIsRouter = c.routerActionIsRouter;
        const int shown = openSheet(c.mode, [&](SettingsSheet& sheet) {
            EXPECT_EQ(sheet.windowTitle(), QString::fromUtf8(c.title));
            auto* tabs = Control<QTabWidget>(sheet, "pageTabs");
            ASSERT_NE(tabs, nullptr);
            QStringList captions;
            // Collecting every caption in order lets one comparison check both the count of six
            // pages and their order.
            for (int i = 0; i < tabs->count(); ++i) captions << tabs->tabText(i);
            EXPECT_EQ(captions, (QStringList{"本体", "有線ＬＡＮ情報", "無線ＬＡＮ情報", "ＤＨＣＰサーバ",
                                             QString::fromUtf8(c.dnsTab), "ＳＹＳＬＯＧ"}));
            EXPECT_EQ(Control<QPushButton>(sheet, "okButton")->text(), QStringLiteral("更新"));
            EXPECT_EQ(Control<QPushButton>(sheet, "cancelButton")->text(), QStringLiteral("戻る"));
            EXPECT_EQ(Control<QPushButton>(sheet, "helpButton")->text(), QStringLiteral("ヘルプ"));
            EXPECT_EQ(sheet.focusWidget(), Control<QPushButton>(sheet, "okButton"));
            // Every page is built (the window takes the size of the largest); the first is filled from the
            // device, the others wait for their first visit.
            ASSERT_NE(sheet.page(0), nullptr);
            EXPECT_TRUE(sheet.page(0)->pageInitialised());
            // The device's lan0 address appearing here proves page 0 was filled from the device's
            // reply and not left empty.
            EXPECT_EQ(Control<QLineEdit>(sheet, "lan0Address")->text(), QStringLiteral("192.168.0.1"));
            for (int i = 1; i < sheet.pageCount(); ++i) {
                ASSERT_NE(sheet.page(i), nullptr) << i;
                EXPECT_FALSE(sheet.page(i)->pageInitialised()) << i;
            }
        });
        // One show per case; shown counts the WhenShown callbacks, so 0 would mean the load failed
        // and 2 a reopening.
        EXPECT_EQ(shown, 1);
    }
    // Across all four opens only show commands went out, and setCommands filters those away; no
    // message box appeared either.
    EXPECT_THAT(setCommands(), IsEmpty());
    EXPECT_THAT(messages.shown(), IsEmpty());
}

TEST_F(SheetTest, CancelAndTheCloseBoxStoreNothing) {
    startSim();
    // Both ways out are run on separately opened sheets carrying the same edits: the Cancel
    // button, and close(), which behaves as the close box does.
    const std::function<void(SettingsSheet&)> closers[] = {
        [](SettingsSheet& sheet) { Control<QPushButton>(sheet, "cancelButton")->click(); },
        [](SettingsSheet& sheet) { sheet.close(); },
    };
    for (const auto& close : closers) {
        openSheet(kModeBroadband, [&](SettingsSheet& sheet) {
            Type(sheet, "routerName", QStringLiteral("changed"));
            // Visiting every page initialises each one, so the essId edit on a later page also has
            // a loaded page to be thrown away.
            for (int i = 1; i < sheet.pageCount(); ++i) Visit(sheet, i);
            Type(sheet, "essId", QStringLiteral("changed"));
            close(sheet);
            EXPECT_FALSE(sheet.isVisible());
            // closeReason 0 marks a close that stores nothing; the OK test expects 1, and the help
            // test expects 2 after the help button.
            EXPECT_EQ(sheet.closeReason(), 0);
        });
    }
    EXPECT_THAT(setCommands(), IsEmpty());
    EXPECT_EQ(runState().settingsChanged, 0);
    // deviceValue reads the device itself, so this shows the typed "changed" never reached it.
    EXPECT_EQ(deviceValue("router", "name:"), "kvx907");
}

TEST_F(SheetTest, OkWithNothingChangedSendsNothing) {
    startSim();
    // Prefixes the mask lists do not offer: the combo boxes show no selection and must not change them.
    sendToDevice("router address lan0 192.168.0.1/32");
    sendToDevice("router address lan1 10.0.0.1/0");
    // Snapshot of the preparation commands, which the device logged like any other; the sheet must
    // add nothing after them.
    const std::vector<std::string> prepared = setCommands();
    // Only the first page visited, then every page visited: nothing differs either way.
    for (const bool visitAll : {false, true}) {
        openSheet(kModeDialup, [&](SettingsSheet& sheet) {
            // -1 shows the /32 prefix has no entry in the mask list, so saving must leave a combo
            // with no selection alone instead of sending a mask.
            EXPECT_EQ(Control<QComboBox>(sheet, "lan0Mask")->currentIndex(), -1);
            if (visitAll) {
                for (int i = 1; i < sheet.pageCount(); ++i) Visit(sheet, i);
            }
            PressOk(sheet);
            EXPECT_FALSE(sheet.isVisible());
            // closeReason is 1 after OK even though nothing was sent.
            EXPECT_EQ(sheet.closeReason(), 1);
        });
    }
    EXPECT_EQ(setCommands(), prepared);
    EXPECT_EQ(runState().settingsChanged, 0);
    // No address command went out, so restartCount stays 0; in the write-error test one address
    // command raises it to 1.
    EXPECT_EQ(runState().restartCount, 0);
    EXPECT_THAT(messages.shown(), IsEmpty());
}

TEST_F(SheetTest, ReadErrorIsShownAndTheSheetNeverOpens) {
    // The simulator fails the "show ether" read; expectNoWindow turns the window that never opens
    // into the expected outcome instead of a failure.
    startSim({"--error", "show ether"});
    expectNoWindow();
    EXPECT_EQ(openSheet(kModeAccessPoint, [](SettingsSheet&) {}), 0);

    ASSERT_EQ(messages.shown().size(), 1u);
    const ui::ShownMessage& message = messages.shown().front();
    EXPECT_EQ(message.text, QStringLiteral("リードエラー"));
    EXPECT_EQ(message.caption, ProductTitle());
    EXPECT_EQ(message.icon, ui::MessageIcon::Stop);
    // The commands after the failing one are not sent.
    EXPECT_THAT(sim->receivedCommands(), ElementsAre("ATT1\\r", "show router\\r", "show ether\\r"));
}

// What the device accepted before the refusal stays in its working configuration: a change to commit or revert.
TEST_F(SheetTest, WriteErrorStopsTheStoreAndLeavesWhatWentThroughPending) {
    // Only writes of "router name" are refused; the lan0 address is stored before the name, so it
    // goes through.
    startSim({"--error", "router name"});
    openSheet(kModeDialup, [](SettingsSheet& sheet) {
        Choose(sheet, "lan0Mask", 14);  // prefix 16
        Type(sheet, "routerName", QStringLiteral("office"));
        Visit(sheet, 1);
        // This page 1 change would come after the refused write, so it is never sent and the
        // device still reports mode 0.
        Choose(sheet, "etherMode", 2);
        PressOk(sheet);
    });

    ASSERT_THAT(Texts(messages.shown()), ElementsAre("ライトエラー"));
    EXPECT_EQ(messages.shown().front().icon, ui::MessageIcon::Stop);
    // Store order: page 0's address first, then the refused name; nothing after the refusal is
    // sent.
    EXPECT_THAT(setCommands(), ElementsAre("router address lan0 192.168.0.1/16\\r", "router name office\\r"));
    EXPECT_EQ(runState().settingsChanged, 1);
    EXPECT_EQ(runState().restartCount, 1) << "the address command went through";
    // The device's working configuration holds the /16 prefix even though the store failed.
    EXPECT_EQ(deviceValue("router", "  lan0:"), "192.168.0.1/16");
    EXPECT_EQ(deviceValue("ether", "mode:"), "0");
}

TEST_F(SheetTest, InputErrorsOfVisitedPagesShowInPageOrderAndKeepTheSheetOpen) {
    startSim();
    // Pages are visited in the order 2, 0, 5, yet the messages come out in page order, 0 before 2.
    openSheet(kModeBroadband, [this](SettingsSheet& sheet) {
        Visit(sheet, 2);
        Type(sheet, "essId", QStringLiteral("wlan-b"));
        // 4000 is refused here and 3000 is accepted further down, so the RTS field fails on the
        // first OK.
        Type(sheet, "rtsThreshold", QStringLiteral("4000"));
        Visit(sheet, 0);
        Type(sheet, "routerName", QStringLiteral("office"));
        // The empty octet in "10..1.1" makes the masquerade address fail its check.
        Type(sheet, "masqAddress", QStringLiteral("10..1.1"));
        // Page 5 is the current page when OK is pressed; the failure must still bring page 0
        // forward.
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
        // ownerName records which page class each box belonged to: the main router page first, the
        // wireless page second.
        EXPECT_EQ(messages.shown()[0].ownerName, QStringLiteral("CBbRtMain"));
        EXPECT_EQ(messages.shown()[1].ownerName, QStringLiteral("CRtWireless"));
        // The names copied before the failures are taken back; the first failing control is brought forward.
        EXPECT_EQ(workRecord().main, deviceRecord().main);
        // "office" was typed before the failure but is not kept in workRecord.
        EXPECT_EQ(workRecord().main.router.routerName, "kvx907");
        EXPECT_EQ(sheet.currentPageIndex(), 0);
        EXPECT_EQ(sheet.focusWidget(), Control<QLineEdit>(sheet, "masqAddress"));

        // With both fields corrected, the second OK stores and closes; the count of two below
        // shows it raised no new message.
        Type(sheet, "masqAddress", QStringLiteral("10.0.1.1"));
        Type(sheet, "rtsThreshold", QStringLiteral("3000"));
        PressOk(sheet);
        EXPECT_FALSE(sheet.isVisible());
    });
    EXPECT_EQ(messages.shown().size(), 2u);
    // Page order, and field order within each page: page 0's name and masquerade address, then
    // page 2's ESS ID and RTS. The edits that were already valid on the first OK are included.
    EXPECT_THAT(setCommands(), ElementsAre("router name office\\r", "router ip_masq address 10.0.1.1\\r",
                                           "wireless ess_id wlan-b\\r", "wireless rts 3000\\r"));
    EXPECT_EQ(runState().settingsChanged, 1);
}

// A stand-alone dialog over one plan page runs the dialog cycle; after an input message nothing of the failed
// "更新" stays in workRecord, so the second "更新" sends every edit, not only the corrected one.
TEST_F(SheetTest, StandAloneDialogSendsEveryEditAfterAnInputMessage) {
    startSim();
    runState().sheetMode = kModeBroadband;
    // The dialog is built over the last page of the broadband router plan with the SYSLOG layout;
    // the trailing string becomes the window title checked below.
    PlanDialog dialog(RouterSheet(kModeBroadband, 0).pages.back(), SyslogLayout(),
                      LinkAreaDevice(RouterArea(), kModeBroadband, link::ProcessLink()), 30, nullptr,
                      QStringLiteral("ＳＹＳＬＯＧ設定"));
    // Everything runs in this callback, inside the modal loop of dialog.run(), once the window of
    // class "CRtSyslog" appears.
    kvx::testing::WhenShown whenShown(QStringLiteral("CRtSyslog"), [this](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), QStringLiteral("ＳＹＳＬＯＧ設定"));
        auto* address = window->findChild<QLineEdit*>(QStringLiteral("syslogAddress"));
        auto* facility = window->findChild<QLineEdit*>(QStringLiteral("syslogFacility"));
        ASSERT_TRUE(address && facility);
        // Facility shows "1" as loaded from the device before any edit.
        EXPECT_EQ(facility->text(), QStringLiteral("1"));
        address->setText(QStringLiteral("10.0.0.9"));
        // 24 is refused as a facility, while 5 is accepted on the second try.
        facility->setText(QStringLiteral("24"));
        window->findChild<QPushButton*>(QStringLiteral("updateButton"))->click();
        EXPECT_THAT(Texts(messages.shown()), ElementsAre("ファシリティの入力に間違いがあります。"));
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(workRecord().main, deviceRecord().main) << "the address copied before the failure is taken back";
        facility->setText(QStringLiteral("5"));
        window->findChild<QPushButton*>(QStringLiteral("updateButton"))->click();
    });
    // run() returns Accepted once the second update succeeds; a count of 1 shows the window opened
    // once.
    EXPECT_EQ(dialog.run(), QDialog::Accepted);
    EXPECT_EQ(whenShown.count(), 1);
    // The address is sent along with the corrected facility. If the failed update had left the
    // address copied, it would look unchanged and be dropped.
    EXPECT_THAT(setCommands(), ElementsAre("syslog address 10.0.0.9\\r", "syslog facility 5\\r"));
    EXPECT_EQ(runState().settingsChanged, 1);
}

// An extra button runs its own commands and closes the dialog as if cancelled: nothing is stored.
TEST_F(SheetTest, StandAloneDialogExtraButtonSendsItsCommandsAndStoresNothing) {
    startSim();
    runState().sheetMode = kModeBroadband;
    // A local subclass, so that addExtraButton can be called from the constructor.
    class ClearDialog final : public PlanDialog {
      public:
        ClearDialog()
            : PlanDialog(RouterSheet(kModeBroadband, 0).pages.back(), SyslogLayout(),
                         LinkAreaDevice(RouterArea(), kModeBroadband, link::ProcessLink()), 30, nullptr) {
            // The handler opens its own LinkExchange on the process link and reports success only
            // when send returns 1 with the prompt expected.
            addExtraButton(QStringLiteral("現在値クリア"), "clearButton", [] {
                LinkExchange exchange(link::ProcessLink());
                return exchange.send("syslog facility 7\r", kPageTimeoutMs, link::kExpectPrompt) == 1;
            });
        }
    } dialog;
    kvx::testing::WhenShown whenShown(QStringLiteral("CRtSyslog"), [](QWidget* window) {
        // Facility 3 is typed but never stored, since the extra button closes the dialog as
        // rejected.
        window->findChild<QLineEdit*>(QStringLiteral("syslogFacility"))->setText(QStringLiteral("3"));
        auto* clear = window->findChild<QPushButton*>(QStringLiteral("clearButton"));
        ASSERT_NE(clear, nullptr);
        EXPECT_EQ(clear->text(), QStringLiteral("現在値クリア"));
        clear->click();
    });
    EXPECT_EQ(dialog.run(), QDialog::Rejected);
    EXPECT_THAT(setCommands(), ElementsAre("syslog facility 7\\r"));
    // A command sent through the extra button does not count as a stored change.
    EXPECT_EQ(runState().settingsChanged, 0);
}

// A sheet whose plan gives a save order saves its visited pages in that order: the messages follow it.
TEST_F(SheetTest, SheetSavesItsPagesInThePlansSaveOrder) {
    startSim();
    runState().sheetMode = kModeBroadband;
    SheetPlan plan = RouterSheet(kModeBroadband, 0);
    // The page order is reversed, so page 2 is saved before page 0.
    plan.saveOrder = {5, 4, 3, 2, 1, 0};
    // The sheet is built directly, not through openSheet, so that the altered plan is the one
    // used; MakeRouterPage builds its pages.
    SettingsSheet sheet(plan, LinkAreaDevice(RouterArea(), kModeBroadband, link::ProcessLink()), &MakeRouterPage);
    kvx::testing::WhenShown whenShown(QStringLiteral("CBbRtSheet"), [this](QWidget* window) {
        auto& shown = *qobject_cast<SettingsSheet*>(window);
        Visit(shown, 2);
        Type(shown, "rtsThreshold", QStringLiteral("4000"));
        Visit(shown, 0);
        Type(shown, "masqAddress", QStringLiteral("10..1.1"));
        PressOk(shown);
        // These are the same two failures as in the page-order test, but reversed, because the
        // save order reaches page 2 before page 0.
        EXPECT_THAT(Texts(messages.shown()), ElementsAre("ＲＴＳ機能の入力に間違いがあります。",
                                                         "ＩＰマスカレード用アドレスの入力に間違いがあります。"));
        EXPECT_EQ(shown.currentPageIndex(), 2) << "the first page to fail in the save order comes forward";
        // Nothing else closes this sheet, so without reject() the exec() call below would not
        // return.
        shown.reject();
    });
    EXPECT_EQ(sheet.exec(), QDialog::Rejected);
    EXPECT_EQ(whenShown.count(), 1);
}

}  // namespace
}  // namespace kvx::settings::testing
