// The WAN connection windows against kvx-sim, opened as the menus open them: each window's main path through
// to the device, the messages of a refused 更新 in order, the RAS users kept across switching by keyboard,
// the PPPoE/DHCP rule both ways, "指定"/"自動" for the DNS servers, a failed then corrected 更新 of a dialog,
// an unchanged dialog, and the read and write errors.
#include <gmock/gmock.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "settings/areas/wan_plans.h"
#include "settings/engine/operating_modes.h"
#include "settings/engine/run_state.h"
#include "settings/pages/settings_dialog.h"
#include "settings/pages/window_openers.h"
#include "sheet_fixture.h"
#include "tests/platform/temp_dir.h"

namespace kvx::settings::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WanWindowTest : public SheetTest {
  protected:
    // Opens the window the menus call `name` in `mode` and runs `act` once it is shown; a window `act` leaves
    // open is closed with 戻る. The number of times it was shown.
    int open(const char* name, const char* className, int mode, const std::function<void(QWidget&)>& act) {
        runState().sheetMode = mode;
        return openWindow(QString::fromLatin1(className), SettingsWindows().at(name), act);
    }
};

void Click(QWidget& window, const char* button) {
    if (auto* control = Control<QPushButton>(window, button)) control->click();
}

// Moves a combo box's selection as the arrow keys do.
void Press(QWidget& window, const char* combo, Qt::Key key) {
    if (auto* control = Control<QComboBox>(window, combo)) QTest::keyClick(control, key);
}

// The items of `all` from `from` on.
template <class T>
std::vector<T> Since(const std::vector<T>& all, std::size_t from) {
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
}

QString Text(QWidget& window, const char* edit) {
    auto* control = Control<QLineEdit>(window, edit);
    return control ? control->text() : QString();
}

// The first window makes the PPPoE rule refuse one OK and then pass it; the second window turns
// the rule the other way round.
TEST_F(WanWindowTest, BroadbandSheetRefusesPppoeWhileTheDhcpClientRunsAndStoresBothPages) {
    startSim();
    // The 1 is the number of times the window was shown, so the whole act above ran inside a
    // window that did open.
    ASSERT_EQ(open("broadband", "CBbandSheet", kModeBroadband,
                   [](QWidget& window) {
                       auto& sheet = static_cast<SettingsSheet&>(window);
                       EXPECT_EQ(sheet.windowTitle().toStdString(), BroadbandSheet().title);
                       Choose(sheet, "mask", 26);  // 28 bits
                       Type(sheet, "dns0", QStringLiteral("192.0.2.53"));
                       Visit(sheet, 1);
                       // On the PPPoE page, radio index 2 goes out as "pppoe_active auto".
                       ClickRadio(sheet, "pppoeActive", 2);
                       Type(sheet, "userId", QStringLiteral("user@isp.example"));
                       Type(sheet, "mtu", QStringLiteral("1500"));
                       // The DHCP client is still on while PPPoE is set, so this OK is refused:
                       // the sheet stays open and the message below is shown once.
                       PressOk(sheet);
                       EXPECT_TRUE(sheet.isVisible()) << "PPPoE with the DHCP client on is refused";
                       Visit(sheet, 0);
                       ClickRadio(sheet, "active", 0);  // the same OK turns the client off
                       // The second OK sends the edits from both pages together, including those
                       // made before the refused OK.
                       PressOk(sheet);
                       EXPECT_FALSE(sheet.isVisible());
                   }),
              1);
    EXPECT_THAT(Texts(messages.shown()), ElementsAre("DHCPクライアントとPPPoE接続は同時に動作しません。"));
    // Only the fields that were edited appear. The broadband page's active, mask and DNS fields go
    // out first, then the three PPPoE fields, with the client's "disable" ahead of "pppoe_active
    // auto".
    EXPECT_THAT(setCommands(), ElementsAre("bband active disable\\r", "bband address /28\\r",
                                           "bband dns_address 0 192.0.2.53\\r", "bband pppoe_active auto\\r",
                                           "bband user_id user@isp.example\\r", "bband mtu 1500\\r"));
    // Each of the six bband commands is expected to raise restartCount by one, while
    // settingsChanged counts the accepted OK only once.
    EXPECT_EQ(runState().restartCount, 6);
    EXPECT_EQ(runState().settingsChanged, 1);
    EXPECT_EQ(deviceValue("bband", "address:"), "0.0.0.0/28");

    // And back: the client on and PPPoE off in one OK.
    const std::size_t sent = setCommands().size();
    const std::size_t shown = messages.shown().size();
    open("broadband", "CBbandSheet", kModeBroadband, [](QWidget& window) {
        auto& sheet = static_cast<SettingsSheet&>(window);
        ClickRadio(sheet, "active", 1);
        Visit(sheet, 1);
        ClickRadio(sheet, "pppoeActive", 0);
        PressOk(sheet);
        EXPECT_FALSE(sheet.isVisible());
    });
    // No new message: the client on with PPPoE off satisfies the rule.
    EXPECT_EQ(messages.shown().size(), shown);
    EXPECT_THAT(Since(setCommands(), sent),
                ElementsAre("bband active enable\\r", "bband pppoe_active disable\\r"));
}

// The rule holds whichever page was visited: turning the DHCP client on from the broadband page alone, while
// the device runs PPPoE, is refused on 更新 and sends nothing.
TEST_F(WanWindowTest, BroadbandSheetRefusesTheDhcpClientWhilePppoeRunsWithoutThePppoePage) {
    // The device is set to the client off and PPPoE on before the sheet opens, so the sheet loads
    // that state.
    startSim();
    sendToDevice("bband active disable");
    sendToDevice("bband pppoe_active enable");
    // The count is taken after the setup, so Since below looks only at what the sheet itself
    // sends.
    const std::size_t sent = setCommands().size();
    ASSERT_EQ(open("broadband", "CBbandSheet", kModeBroadband,
                   [](QWidget& window) {
                       auto& sheet = static_cast<SettingsSheet&>(window);
                       ClickRadio(sheet, "active", 1);
                       PressOk(sheet);
                       EXPECT_TRUE(sheet.isVisible());
                       // Page 1 exists but was never initialised, so the refusal must rest on the
                       // PPPoE value loaded from the device, not on that page's controls.
                       ASSERT_NE(sheet.page(1), nullptr);
                       EXPECT_FALSE(sheet.page(1)->pageInitialised()) << "the PPPoE page was never visited";
                   }),
              1);
    EXPECT_THAT(Texts(messages.shown()), ElementsAre("DHCPクライアントとPPPoE接続は同時に動作しません。"));
    EXPECT_THAT(Since(setCommands(), sent), IsEmpty());
    // A refused OK records no change.
    EXPECT_EQ(runState().settingsChanged, 0);
}

// Values beyond their field's width, as a device may report them: no choice looks set (and the number shows as
// it is), and what the user then chooses is sent.
TEST_F(WanWindowTest, ValuesBeyondTheirWidthShowNoChoiceAndAChoiceIsStored) {
    // The state file lives in this folder, which is why the simulator is reset at the end, before
    // dir is destroyed.
    platform::testing::TempDir dir;
    // A state file after its header line: tab-separated section, key and value. It sets interface
    // to 257, pppoe_active to 256 and demand to 65596. The key keeps its leading spaces, as the
    // indented key appears in the show output.
    const auto state = dir.write("device.state", "kvx-sim state 1\n"
                                                 "field\tbband\t  interface:\t257\n"
                                                 "field\tbband\tpppoe_active:\t256\n"
                                                 "field\tbband\tactive:\t0\n"
                                                 "field\tbband\tdemand:\t65596\n");
    startSim({"--state", state.string()});
    // This checks that the simulator holds 257 as given, before the sheet reads it.
    ASSERT_EQ(deviceValue("bband", "  interface:"), "257");
    ASSERT_EQ(open("broadband", "CBbandSheet", kModeBroadband,
                   [](QWidget& window) {
                       auto& sheet = static_cast<SettingsSheet&>(window);
                       auto* route = Control<QComboBox>(sheet, "routeInterface");
                       ASSERT_NE(route, nullptr);
                       EXPECT_EQ(route->currentIndex(), -1) << "257 is not wan0";
                       Visit(sheet, 1);
                       QWidget& pppoe = *sheet.page(1);
                       // All four pppoeActive radio buttons (0 to 3) are checked, so no choice may
                       // look selected.
                       for (int i = 0; i < 4; ++i) {
                           auto* button = Control<QRadioButton>(pppoe, ("pppoeActive" + std::to_string(i)).c_str());
                           ASSERT_NE(button, nullptr);
                           EXPECT_FALSE(button->isChecked()) << "256 is not 無効";
                       }
                       // The demand edit shows the out-of-width number unchanged, rather than
                       // clipping it.
                       EXPECT_EQ(Text(pppoe, "demand"), QStringLiteral("65596"));
                       Visit(sheet, 0);
                       Choose(sheet, "routeInterface", 1);  // wan0
                       Visit(sheet, 1);
                       // Radio index 0 goes out as "pppoe_active disable".
                       ClickRadio(pppoe, "pppoeActive", 0);
                       Type(pppoe, "demand", QStringLiteral("60"));
                       PressOk(sheet);
                       EXPECT_FALSE(sheet.isVisible());
                   }),
              1);
    EXPECT_THAT(messages.shown(), IsEmpty());
    // The untouched active field, with its value of 0, sends nothing. Only the three choices made
    // in the window go out.
    EXPECT_THAT(setCommands(), ElementsAre("bband default_route interface wan0\\r",
                                           "bband pppoe_active disable\\r", "bband demand 60\\r"));
    // After "interface wan0", the device stores the interface as 1.
    EXPECT_EQ(deviceValue("bband", "  interface:"), "1");
    sim.reset();  // it writes its state file at exit, while the folder is still there
}

TEST_F(WanWindowTest, DialupSheetKeepsEveryRasUserAndChecksTheDnsServersOnlyWhenGiven) {
    startSim();
    // This is dialup2 under kModeDialup, and the window title carries the interface mapping of
    // that mode.
    ASSERT_EQ(open("dialup2", "CDialup2Sheet", kModeDialup,
                   [](QWidget& window) {
                       auto& sheet = static_cast<SettingsSheet&>(window);
                       EXPECT_EQ(sheet.windowTitle(),
                                 QStringLiteral("ダイヤルアップ２設定 (wan0 → ISDN，lan0 → "
                                                "無線LAN/LAN/USB-LAN，lan1 → 無効)"));
                       // The pages share member names ("userId", "mode"): each is addressed within its page.
                       Visit(sheet, 2);
                       QWidget& users = *sheet.page(2);
                       // The RAS users page edits user 1 here, then user 2 after the keyboard
                       // moves the selection.
                       Type(users, "userId", QStringLiteral("alice"));
                       Press(users, "rasUserSelect", Qt::Key_Down);  // user 2, by keyboard
                       Type(users, "userId", QStringLiteral("bob"));
                       ClickRadio(users, "cbSel", 1);
                       Type(users, "cbAddr", QStringLiteral("0312345678"));
                       // Moving back up must show user 1's unsent edit, and moving down again must
                       // show user 2's edits. The edits are kept per user across switches.
                       Press(users, "rasUserSelect", Qt::Key_Up);
                       EXPECT_EQ(Text(users, "userId"), QStringLiteral("alice")) << "user 1's edit is kept";
                       Press(users, "rasUserSelect", Qt::Key_Down);
                       EXPECT_EQ(Text(users, "userId"), QStringLiteral("bob"));
                       EXPECT_EQ(Text(users, "cbAddr"), QStringLiteral("0312345678"));
                       // A second Down reaches user 3.
                       Press(users, "rasUserSelect", Qt::Key_Down);
                       Type(users, "userId", QStringLiteral("carol"));

                       Visit(sheet, 1);
                       QWidget& ras = *sheet.page(1);
                       Choose(ras, "mode", 1);
                       Choose(ras, "protocol", 2);  // 128k with CHAP is allowed for the RAS

                       Visit(sheet, 0);
                       QWidget& profile = *sheet.page(0);
                       // The profile page chooses 128k with protocol index 2. Unlike the RAS page,
                       // this combination is refused on OK with the 64k/CHAP message.
                       Choose(profile, "mode", 1);
                       Choose(profile, "protocol", 2);
                       auto* dns0 = Control<QLineEdit>(profile, "dns0");
                       ASSERT_NE(dns0, nullptr);
                       EXPECT_FALSE(dns0->isEnabled()) << "自動: the DNS edits are disabled";
                       PressOk(sheet);
                       // Protocol index 1 goes out below as "pap".
                       Choose(profile, "protocol", 1);
                       ClickRadio(profile, "dnsSelect", 0);
                       EXPECT_TRUE(dns0->isEnabled());
                       PressOk(sheet);  // 指定 with both boxes empty
                       // The typed DNS address survives switching to 自動 and back to 指定, because it
                       // is still sent after the final OK.
                       Type(profile, "dns0", QStringLiteral("192.0.2.1"));
                       ClickRadio(profile, "dnsSelect", 1);
                       EXPECT_FALSE(dns0->isEnabled());
                       ClickRadio(profile, "dnsSelect", 0);
                       // The third OK passes and closes the sheet.
                       PressOk(sheet);
                       EXPECT_FALSE(sheet.isVisible());
                   }),
              1);
    // One message for each refused OK, in the order the OKs were pressed.
    EXPECT_THAT(Texts(messages.shown()), ElementsAre("64k 以外は、CHAPに設定できません。",
                                                     "サーバアドレスの入力に間違いがあります。"));
    // The profile page's commands carry the profile number 2 and come first. The RAS page follows,
    // then the users in order 1, 2, 3, with each user's fields together. The empty dns1 box sends
    // nothing.
    EXPECT_THAT(
        setCommands(),
        ElementsAre("dialup mode 2 128k\\r", "dialup protocol 2 pap\\r", "dialup dns_select 2 manual\\r",
                    "dialup dns_address 0 2 192.0.2.1\\r", "ras mode 128k\\r", "ras protocol chap\\r",
                    "ras user_id 1 alice\\r", "ras user_id 2 bob\\r", "ras mscbcp cb_sel 2 enable\\r",
                    "ras mscbcp cb_addr 2 0312345678\\r", "ras user_id 3 carol\\r"));
    // None of these dialup or ras commands adds to restartCount.
    EXPECT_EQ(runState().restartCount, 0);
    // The device holds each RAS user in its own section, here "ras 2".
    EXPECT_EQ(deviceValue("ras 2", "user_id:"), "bob");
}

TEST_F(WanWindowTest, LanConnectionDialogSendsEveryEditAfterAFailedUpdate) {
    startSim();
    ASSERT_EQ(open("lan-connection", "CLanConnDlg", kModeDialup,
                   [](QWidget& dialog) {
                       EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ＬＡＮ型接続設定"));
                       // The dialog is expected to carry help context 9.
                       EXPECT_EQ(static_cast<SettingsDialog&>(dialog).helpContext(), 9);
                       Type(dialog, "providerName", QStringLiteral("branch-office"));
                       Type(dialog, "userIdRecv", QStringLiteral("in-user"));
                       Choose(dialog, "remoteMask", 14);  // 16 bits
                       // A dial number of "0312*" followed by twenty nines is refused on the first
                       // update, so the dialog stays open.
                       Type(dialog, "dialNumber0", QStringLiteral("0312*") + QString(20, QLatin1Char('9')));
                       Click(dialog, "updateButton");
                       EXPECT_TRUE(dialog.isVisible());
                       Type(dialog, "dialNumber0", QStringLiteral("0312345678"));
                       // With 自動 the DNS boxes are neither checked nor stored.
                       Control<QLineEdit>(dialog, "dns0")->setText(QStringLiteral("1.2.3"));
                       // The second update passes even though dns0 holds "1.2.3", because the DNS
                       // boxes are on 自動.
                       Click(dialog, "updateButton");
                       EXPECT_FALSE(dialog.isVisible());
                   }),
              1);
    // Only the phone-number message is shown, so the malformed DNS text was never checked.
    EXPECT_THAT(Texts(messages.shown()), ElementsAre("電話番号1の入力に間違いがあります。"));
    // All four edits are sent, including the three made before the failed update. Every command is
    // for profile 4, and mask index 14 goes out as "/16".
    EXPECT_THAT(setCommands(),
                ElementsAre("dialup provider_name 4 branch-office\\r", "dialup dial_number 0 4 0312345678\\r",
                            "dialup user_id recv 4 in-user\\r", "dialup remote_addr 4 /16\\r"));
    // The accepted update counts as one change, and these commands add no restart.
    EXPECT_EQ(runState().settingsChanged, 1);
    EXPECT_EQ(runState().restartCount, 0);
}

TEST_F(WanWindowTest, LeasedLineDialogSendsOnlyTheChangedMaskAsARestart) {
    startSim();
    // The first open changes nothing and presses update. The dialog closes without sending
    // anything.
    open("leased-line", "CNetworkDlg", kModeDialup, [](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("専用線"));
        Click(dialog, "updateButton");
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_THAT(setCommands(), IsEmpty()) << "an unchanged dialog sends nothing";
    EXPECT_EQ(runState().settingsChanged, 0);

    open("leased-line", "CNetworkDlg", kModeDialup, [](QWidget& dialog) {
        // Mask index 14 is /16 here as well.
        Choose(dialog, "mask", 14);
        Click(dialog, "updateButton");
    });
    EXPECT_THAT(setCommands(), ElementsAre("network address /16\\r"));
    // A network address change adds one restart.
    EXPECT_EQ(runState().restartCount, 1);
    EXPECT_EQ(runState().settingsChanged, 1);
    EXPECT_THAT(messages.shown(), IsEmpty());
}

// A value longer than its box shows its beginning: a user reads the start of a provider name or a number, not
// its tail. The same after a group switch (RAS user 2).
TEST_F(WanWindowTest, LongValuesShowTheirBeginning) {
    startSim();
    // The provider name is 64 characters and the number is 52, both longer than their boxes.
    const std::string name(64, 'p');
    const std::string number = "0" + std::string(51, '9');
    sendToDevice("dialup provider_name 1 " + name);
    sendToDevice("dialup dial_number 0 1 " + number);
    sendToDevice("ras user_id 2 " + std::string(64, 'u'));
    ASSERT_EQ(open("dialup1", "CDialup1Sheet", kModeDialup,
                   [&](QWidget& window) {
                       auto& sheet = static_cast<SettingsSheet&>(window);
                       // Each long value must be loaded whole (over 50 characters) with the cursor
                       // at 0, so the box shows its start.
                       for (const char* edit : {"providerName", "dialNumber0"}) {
                           auto* control = Control<QLineEdit>(sheet, edit);
                           ASSERT_NE(control, nullptr) << edit;
                           EXPECT_GT(control->text().size(), 50) << edit;
                           EXPECT_EQ(control->cursorPosition(), 0) << edit;
                       }
                       Visit(sheet, 2);
                       QWidget& users = *sheet.page(2);
                       // User 2's 64-character id is loaded on the group switch, and it too must
                       // show from its start.
                       Press(users, "rasUserSelect", Qt::Key_Down);
                       EXPECT_EQ(Text(users, "userId").size(), 64);
                       EXPECT_EQ(Control<QLineEdit>(users, "userId")->cursorPosition(), 0);
                   }),
              1);
}

TEST_F(WanWindowTest, ReadAndWriteErrors) {
    // The simulator is told to fail the read "show ras 3" and the write of "network dns_address
    // 0".
    startSim({"--error", "show ras 3", "--error", "network dns_address 0"});
    expectNoWindow();
    // The dialup1 sheet needs RAS user 3, so the failed read keeps it from being shown (0 times)
    // and a read error is shown instead.
    EXPECT_EQ(open("dialup1", "CDialup1Sheet", kModeDialup, [](QWidget&) {}), 0);
    EXPECT_THAT(Texts(messages.shown()), ElementsAre("リードエラー"));

    // On the leased-line dialog, the gateway write passes and the dns0 write fails. dns1 is never
    // sent: nothing goes out after the failed write.
    open("leased-line", "CNetworkDlg", kModeDialup, [](QWidget& dialog) {
        Type(dialog, "gateway", QStringLiteral("10.0.0.2"));
        Type(dialog, "dns0", QStringLiteral("192.0.2.1"));
        Type(dialog, "dns1", QStringLiteral("192.0.2.2"));
        Click(dialog, "updateButton");
        EXPECT_FALSE(dialog.isVisible());
    });
    // The write error is added after the earlier read error.
    EXPECT_THAT(Texts(messages.shown()), ElementsAre("リードエラー", "ライトエラー"));
    EXPECT_THAT(setCommands(), ElementsAre("network default_route gateway 10.0.0.2\\r",
                                           "network dns_address 0 192.0.2.1\\r"));
    EXPECT_EQ(runState().settingsChanged, 1) << "what went through is a change to commit or revert";
    EXPECT_EQ(deviceValue("network", "  gateway:"), "10.0.0.2") << "what went through stays applied";
}

}  // namespace
}  // namespace kvx::settings::testing
