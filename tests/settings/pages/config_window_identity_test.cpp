// The same edit made in a settings window and with kvxctl config reaches the device as the same bytes, for
// the windows beside the router sheets (config_identity_test.cpp): the WAN and LAN-type connections, the ISDN
// and analog ports, the incoming-call control, the mail-arrival sheet, a non-first group of each group-switch
// page (DHCP lan1, a mail account, a RAS user), the fields edited bit by bit (BACP answers, transfer
// announcements), and a table dialog's add, delete and clear beside config table.
#include <gmock/gmock.h>

#include "config_identity_fixture.h"
#include "settings/areas/table_dialogs.h"
#include "settings/engine/run_state.h"
#include "settings/pages/table_dialog_window.h"

namespace kvx::settings::testing {
namespace {

// Each case makes all its edits in one opening of its window before OK, beside one kvxctl call
// holding all its assignments. Group-switch cases choose a later group first and then edit:
// dhcpLanSelect index 1 must land in dhcps[1], mailSelect index 2 in mail-account[2], and
// rasUserSelect index 3 in the RAS entries [3]. A dialog's edits use page -1. The bit-edited
// fields (digital-bod's radios, tel-one's check boxes) expect one whole number in the assignment,
// however many controls were touched.
const std::vector<WindowCase>& WindowCases() {
    using A = Action;
    // Built once and kept for the process. The cases run in order against the same pair of
    // devices, so each starts from the values the earlier cases left. This matters where two cases
    // for one window follow each other, as with digital-bod and tel-one.
    static const std::vector<WindowCase> cases = {
        // Group-switch pages: a later group chosen, typed into, OK.
        {"router",
         kModeBroadband,
         {{3, "dhcpLanSelect", A::kChoose, {}, 1},
          {3, "leaseTime", A::kType, "48"},
          {3, "domainName", A::kType, "lan1.example"}},
         {"router.dhcps[1].lease-time=48", "router.dhcps[1].domain-name=lan1.example"}},
        {"mail",
         kModeBroadband,
         {{0, "mailActive", A::kRadio, {}, 1},
          {0, "mailInterval", A::kType, "30"},
          {1, "mailSelect", A::kChoose, {}, 2},
          {1, "server", A::kType, "pop.example"},
          {1, "userId", A::kType, "branch"},
          {1, "password", A::kType, "secret"},
          {1, "apop", A::kRadio, {}, 1}},
         {"mail.mail-active=enable", "mail.mail-interval=30", "mail.mail-account[2].server=pop.example",
          "mail.mail-account[2].user-id=branch", "mail.mail-account[2].password=secret",
          "mail.mail-account[2].apop=enable"}},
        {"broadband",
         kModeBroadband,
         {{0, "dns0", A::kType, "192.0.2.53"}, {1, "mtu", A::kType, "1454"}},
         {"broadband.bband.dns0=192.0.2.53", "broadband.bband.mtu=1454"}},
        {"dialup1",
         kModeDialup,
         {{0, "providerName", A::kType, "isp"},
          {0, "dialNumber[0]", A::kType, "0120123456"},
          {2, "rasUserSelect", A::kChoose, {}, 3},
          {2, "userId", A::kType, "user4"},
          {2, "cbAddr", A::kType, "0312345678"},
          {2, "cbSel", A::kRadio, {}, 1}},
         {"dialup1.dialup[1].provider-name=isp", "dialup1.dialup[1].dial-number[0]=0120123456",
          "dialup1.ras.user-id[3]=user4", "dialup1.ras.cb-addr[3]=0312345678",
          "dialup1.ras.cb-sel[3]=enable"}},
        {"lan-connection",
         kModeDialup,
         {{-1, "providerName", A::kType, "office"},
          {-1, "remoteAddress", A::kType, "10.1.0.1"},
          {-1, "remoteMask", A::kChoose, {}, 14},
          {-1, "routeInterface", A::kChoose, {}, 2}},
         {"lan-connection.dialup[4].provider-name=office", "lan-connection.dialup[4].remote-address=10.1.0.1",
          "lan-connection.dialup[4].remote-mask=16", "lan-connection.dialup[4].route-interface=lan0"}},
        {"leased-line",
         kModeDialup,
         {{-1, "address", A::kType, "10.2.0.1"}, {-1, "mask", A::kChoose, {}, 22}},
         {"leased-line.network.address=10.2.0.1", "leased-line.network.mask=24"}},
        {"lan-port",
         kModeDialup,
         {{-1, "ports[2].selfAddress", A::kType, "0311112222"}, {-1, "ports[2].hlc", A::kChoose, {}, 3}},
         {"lan-port.ports[2].self-address=0311112222", "lan-port.ports[2].hlc=33"}},
        {"connection-limit",
         kModeDialup,
         {{-1, "charge", A::kType, "1000"},
          {-1, "timePeriod", A::kRadio, {}, 1},
          {-1, "time", A::kType, "100"}},
         {"connection-limit.charge=1000", "connection-limit.time-period=1", "connection-limit.time=100"}},
        // The TA mode's ISDN windows; BACP answers are one radio pair per bit.
        {"data-port",
         kModeTa,
         {{-1, "ports[0].globalArrive", A::kRadio, {}, 1}, {-1, "ports[0].noticeNumber", A::kRadio, {}, 2}},
         {"data-port.ports[0].global-arrive=enable", "data-port.ports[0].notice-number=address"}},
        {"digital-common",
         kModeTa,
         {{-1, "digArrive", A::kRadio, {}, 1}, {-1, "discTime", A::kType, "30"}},
         {"digital-common.dig-arrive=usb", "digital-common.disc-time=30"}},
        {"digital-bod",
         kModeTa,
         {{2, "departRequest", A::kRadio, {}, 0}, {2, "arriveAdd", A::kRadio, {}, 0}},
         {"digital-bod.bod.depart-chanel=5", "digital-bod.bod.arrive-chanel=6"}},
        {"digital-bod",
         kModeTa,
         {{1, "bod.addEvaTime", A::kType, "20"}, {2, "departDel", A::kRadio, {}, 0}},
         {"digital-bod.bod.add-eva-time=20", "digital-bod.bod.depart-chanel=1"}},
        // The analog ports: the transfer announcements are one check box per bit.
        {"tel-one",
         kModeTa,
         {{0, "tel[0].selfAddress", A::kType, "0322223333"},
          {0, "tel[0].talkyToCaller", A::kCheck, {}},
          {1, "tel[0].dialTime", A::kType, "10"}},
         {"tel-one.tel[0].self-address=0322223333", "tel-one.tel[0].talky=1", "tel-one.tel[0].dial-time=10"}},
        {"tel-one", kModeTa, {{0, "tel[0].talkyAtForwarding", A::kCheck, {}}}, {"tel-one.tel[0].talky=3"}},
        {"analog-common", kModeTa, {{-1, "delay", A::kType, "5"}}, {"analog-common.delay=5"}},
        {"short-numbers",
         kModeTa,
         {{-1, "shortNum[3]", A::kType, "0312345678"}},
         {"short-numbers.short-num[3]=0312345678"}},
        // Incoming-call control.
        {"incoming-standard",
         kModeTa,
         {{-1, "arriveDefault.tel1", A::kChoose, {}, 2}, {-1, "arriveNoId.data", A::kChoose, {}, 1}},
         {"incoming-standard.arrive-default.tel1=2", "incoming-standard.arrive-no-id.data=3"}},
        {"incoming-by-number-one",
         kModeTa,
         {{-1, "arriveNumber[1]", A::kType, "0398765432"}, {-1, "arriveRule[1].tel2", A::kChoose, {}, 1}},
         {"incoming-by-number-one.arrive-number[1]=0398765432",
          "incoming-by-number-one.arrive-rule[1].tel2=1"}},
        {"i-number", kModeTa, {{-1, "iNumberActive", A::kRadio, {}, 1}}, {"i-number.i-number-active=enable"}},
    };
    return cases;
}

// One pair of devices serves every case. The modes change along the list (broadband, dial-up, then
// TA), and each case first switches both devices to its own mode.
TEST_F(ConfigIdentityTest, EachWindowsEditSendsTheSameBytesAsConfigSet) {
    startDevices();
    for (const WindowCase& c : WindowCases()) expectSameBytes(c);
    // Checked once, after all cases, so a message box shown by any window fails the test.
    EXPECT_THAT(Texts(messages.shown()), ::testing::IsEmpty());
}

// The table dialogs' 追加 and 削除 beside config table add and delete.
TEST_F(ConfigIdentityTest, TableDialogsAddAndDeleteAsConfigTable) {
    using A = Action;
    // For table dialogs, the assignments start with the config table subcommand (add, delete or
    // clear) and then its arguments, and each case's last edit clicks the button that sends the
    // command. The nat delete case comes right after the nat add and removes number 3, which that
    // add created on both devices.
    const std::vector<WindowCase> cases = {
        {"ipfilter",
         kModeBroadband,
         {{-1, "number", A::kType, "5"},
          {-1, "action", A::kSelect, "reject"},
          {-1, "route", A::kSelect, "wan0"},
          {-1, "direction", A::kSelect, "inout"},
          {-1, "source-address", A::kType, "*"},
          {-1, "source-port", A::kType, "who"},
          {-1, "protocol", A::kSelect, "tcpsyn"},
          {-1, "destination-address", A::kType, "192.168.0.0/24"},
          {-1, "destination-port", A::kType, "513"},
          {-1, "addButton", A::kClick, {}}},
         {"add", "number=5", "action=reject", "route=wan0", "direction=inout", "source-address=*",
          "source-port=who", "protocol=tcpsyn", "destination-address=192.168.0.0/24",
          "destination-port=513"}},
        {"nat",
         kModeBroadband,
         {{-1, "number", A::kType, "3"},
          {-1, "lan-address", A::kType, "192.168.0.10"},
          {-1, "port", A::kType, "www"},
          {-1, "protocol", A::kSelect, "tcp"},
          {-1, "wan-address", A::kType, "*"},
          {-1, "addButton", A::kClick, {}}},
         {"add", "number=3", "lan-address=192.168.0.10", "port=www", "protocol=tcp", "wan-address=*"}},
        {"nat",
         kModeBroadband,
         {{-1, "number", A::kType, "3"}, {-1, "deleteButton", A::kClick, {}}},
         {"delete", "3"}},
        {"host", kModeBroadband, {{-1, "clearButton", A::kClick, {}}}, {"clear"}},
    };
    startDevices();
    for (const WindowCase& c : cases) {
        // Prints the case through the fixture's PrintTo, so a failure names the window and its
        // edits.
        SCOPED_TRACE(::testing::PrintToString(c));
        // Looks up the table dialog by the case's window name. A missing entry ends the whole
        // test, and the later cases do not run.
        const TableDialog* table = FindTableDialog(c.window);
        ASSERT_NE(table, nullptr);
        // For example, the first case builds `config table ipfilter add number=5 action=reject ...
        // destination-port=513`.
        Lines args = {"config", "table", c.window};
        args.insert(args.end(), c.assignments.begin(), c.assignments.end());
        // sentBoth runs the lambda in the window, then kvxctl with `args`, and returns the set
        // commands each device received in that step.
        const auto [window, script] = sentBoth(args, [&] {
            // The dialog takes its mode from the run state. It is set here because this test opens
            // the window itself rather than through expectSameBytes.
            runState().sheetMode = c.mode;
            // Opens the dialog under the class name the table registry gives, then runs the body
            // while the dialog is up.
            openWindow(
                table->className.c_str(), [&](QWidget* parent) { OpenTableDialog(c.window, parent); },
                [&](QDialog& dialog) {
                    for (const UserEdit& edit : c.edits) MakeEdit(dialog, edit);
                    // The closing click both sends and closes. A dialog still shown means it
                    // refused the entry.
                    EXPECT_FALSE(dialog.isVisible()) << "the window sent its command";
                });
        });
        // Each button sends exactly one command. A window that sent extra lines would fail here
        // even if kvxctl sent the same ones.
        EXPECT_EQ(window.size(), 1u) << "one command";
        // Compares line by line and byte for byte, including order.
        EXPECT_EQ(script, window);
    }
    EXPECT_THAT(Texts(messages.shown()), ::testing::IsEmpty());
}

}  // namespace
}  // namespace kvx::settings::testing
