// The ISDN digital windows through real windows against kvx-sim: each window's main path with the commands
// the device received in order, the HLC codes, the throughput page's spin arrows and label, the BACP bits,
// the connection restriction's ranges and its clear button, a value without an item, and a failed-then-
// corrected 更新.
#include <gmock/gmock.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "port_windows_fixture.h"
#include "settings/engine/run_state.h"
#include "settings/pages/digital_windows.h"

namespace kvx::settings::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds nothing to SheetTest. The separate name groups the ISDN window tests.
class DigitalWindowTest : public SheetTest {};

// Openers for the same dialog class, one per port. The USB port's controls are named with ports1
// and the data port's with ports0, as the tests below use them.
const auto kOpenUsbPort = [](QWidget* parent) { OpenDigitalPortDialog(DigitalPort::kUsb, parent); };
const auto kOpenDataPort = [](QWidget* parent) { OpenDigitalPortDialog(DigitalPort::kData, parent); };

TEST_F(DigitalWindowTest, PortDialogShowsTheDeviceAndSendsTheChangedValuesWithItsPortKeyword) {
    startSim();
    // Prepares the device before opening, so the dialog has to show values it read back.
    sendToDevice("digital hlc usb 33");
    sendToDevice("digital self_address usb 0312345678");
    // The prepared commands are also in setCommands, so only lines after this count are compared.
    const auto before = setCommands().size();
    ASSERT_EQ(openWindow("CDigPortDlg", kOpenUsbPort,
                         [](QDialog& dialog) {
                             EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ＵＳＢポート設定"));
                             // The device's HLC code 33 must show as this item's text, not as the
                             // number.
                             EXPECT_EQ(ShownText(dialog, "ports1.hlc"), QStringLiteral("G4ファクシミリ"));
                             EXPECT_EQ(ShownText(dialog, "ports1.selfAddress"), QStringLiteral("0312345678"));
                             Type(dialog, "ports1.selfAddress", QStringLiteral("0312345678*77"));
                             ClickRadio(dialog, "ports1.noticeNumber", 2);
                             Choose(dialog, "ports1.hlc", 6);  // ビデオテックス
                             PressUpdate(dialog);
                             EXPECT_FALSE(dialog.isVisible());
                         }),
              1);
    // The expected lines carry the carriage return escaped as `\r`, in the same order as the edits
    // were made.
    const auto received = setCommands();
    EXPECT_THAT(std::vector<std::string>(received.begin() + static_cast<long>(before), received.end()),
                ElementsAre("digital self_address usb 0312345678*77\\r",
                            "digital notice_number usb address\\r", "digital hlc usb 50\\r"));
    // One successful update counts once.
    EXPECT_EQ(runState().settingsChanged, 1);
    // Reads the value back from the device, which confirms that item 6 was stored as code 50.
    EXPECT_EQ(deviceValue("digital usb", "hlc:"), "50");
}

TEST_F(DigitalWindowTest, AFailedUpdateKeepsNothingBackAndTheCorrectedOneSendsEveryEdit) {
    startSim();
    openWindow("CDigPortDlg", kOpenDataPort, [this](QDialog& dialog) {
        Type(dialog, "ports0.selfAddress", QStringLiteral("0311112222"));
        ClickRadio(dialog, "ports0.arriveTransfer", 1);
        // 33 characters is too long for the transfer number, so the first press must be refused.
        Type(dialog, "ports0.transferAddress", QString(33, QLatin1Char('9')));
        PressUpdate(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_THAT(Texts(messages.shown()), ElementsAre("転送先電話番号の入力に間違いがあります。"));
        Type(dialog, "ports0.transferAddress", QStringLiteral("0698765432"));
        PressUpdate(dialog);
        EXPECT_FALSE(dialog.isVisible());
    });
    // The refused press sent nothing, not even the valid selfAddress edit. The corrected press
    // sends all three, with the transfer address before the enable.
    EXPECT_THAT(setCommands(), ElementsAre("digital self_address data 0311112222\\r",
                                           "digital arrive_transfer address data 0698765432\\r",
                                           "digital arrive_transfer data enable\\r"));
}

TEST_F(DigitalWindowTest, AnHlcCodeWithoutAnItemShowsNoSelectionAndIsKept) {
    startSim();
    sendToDevice("digital hlc data 2");
    openWindow("CDigPortDlg", kOpenDataPort, [](QDialog& dialog) {
        // HLC code 2 matches no item, so the combo shows no selection.
        EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("ports0.hlc"))->currentIndex(), -1);
        PressUpdate(dialog);
    });
    // Pressing update with nothing changed sends nothing, and the unknown code stays on the device
    // untouched.
    EXPECT_THAT(setCommands(), ElementsAre("digital hlc data 2\\r"));  // only the preparation
    EXPECT_EQ(runState().settingsChanged, 0);
}

// The spin boxes wrap around. Stepping up from 100 gives 0, and stepping down from 1 gives 255.
// Holding times are stored divided by five: the device's 12 shows as 60, and a typed 7 is sent as
// 1.
TEST_F(DigitalWindowTest, ThroughputPageSpinsAroundAndStoresHoldingTimesInUnitsOfFive) {
    startSim();
    sendToDevice("bod tput_bod add_stand_rate digital 100");
    sendToDevice("bod tput_bod add_eva_dir digital disable");
    sendToDevice("bod tput_bod del_eva_dir digital disable");
    const auto prepared = setCommands().size();
    openWindow("CDigBodSheet", &OpenDigitalBodSheet, [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ＢＯＤ／ＢＡＣＰ設定"));
        auto& sheet = static_cast<SettingsSheet&>(dialog);
        Visit(sheet, 1);
        auto* threshold = dialog.findChild<QSpinBox*>(QStringLiteral("bod.addStandRate"));
        ASSERT_NE(threshold, nullptr);
        EXPECT_EQ(ShownText(dialog, "bod.addStandRateLive"), QStringLiteral("約 8.00 kbps"));
        // The live label follows the spin box at once, before any update.
        threshold->stepUp();
        EXPECT_EQ(threshold->text(), QStringLiteral("0"));
        EXPECT_EQ(ShownText(dialog, "bod.addStandRateLive"), QStringLiteral("約 0.00 kbps"));
        auto* time = dialog.findChild<QSpinBox*>(QStringLiteral("bod.addEvaTime"));
        Type(dialog, "bod.addEvaTime", QStringLiteral("1"));
        time->stepDown();
        EXPECT_EQ(time->text(), QStringLiteral("255"));
        auto* holding = dialog.findChild<QSpinBox*>(QStringLiteral("bod.delMinTime"));
        EXPECT_EQ(holding->text(), QStringLiteral("60"));  // 12 x 5
        Type(dialog, "bod.addMinTime", QStringLiteral("7"));
        PressUpdate(dialog);
        EXPECT_FALSE(dialog.isVisible());
    });
    // Both evaluating directions were prepared as disabled, so no throughput active command is
    // sent.
    const auto commands = setCommands();
    // Both directions "never": throughput BOD stays as the first page had it.
    EXPECT_THAT(std::vector<std::string>(commands.begin() + static_cast<long>(prepared), commands.end()),
                ElementsAre("bod tput_bod add_stand_rate digital 0\\r", "bod tput_bod add_eva_time digital 255\\r",
                            "bod tput_bod add_min_time digital 1\\r"));
}

// Choosing an evaluating direction on page 1 makes the sheet send throughput BOD active first. One
// BACP radio on page 2 sends all three depart commands, add, request and del, in that order.
TEST_F(DigitalWindowTest, AnEvaluatingDirectionForcesThroughputOnAndOneBacpBitSendsItsWholeSide) {
    startSim();
    openWindow("CLanBodSheet", &OpenLanBodSheet, [](QDialog& dialog) {
        auto& sheet = static_cast<SettingsSheet&>(dialog);
        Visit(sheet, 1);
        ClickRadio(dialog, "bodLan.delEvaDir", 2);
        Visit(sheet, 2);
        ClickRadio(dialog, "departRequest", 0);
        PressUpdate(dialog);
    });
    EXPECT_THAT(setCommands(),
                ElementsAre("bod tput_bod active lan enable\\r", "bod tput_bod del_eva_dir lan recv\\r",
                            "bacp depart_add lan auto\\r", "bacp depart_request lan reject\\r",
                            "bacp depart_del lan auto\\r"));
    // The field label keeps the leading spaces the device prints it with.
    EXPECT_EQ(deviceValue("bacp lan", "  depart chanel:"), "5");
}

// The allowed time depends on the chosen period. Period 1 refuses 168 and period 2 accepts it,
// which is sent as value/period.
TEST_F(DigitalWindowTest, ConnectionTimeRangeFollowsItsPeriod) {
    startSim();
    openWindow("CConnRestDlg", &OpenConnRestDialog, [this](QDialog& dialog) {
        ClickRadio(dialog, "timePeriod", 1);
        Type(dialog, "time", QStringLiteral("168"));
        PressUpdate(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_THAT(Texts(messages.shown()), ElementsAre("接続時間の入力に間違いがあります。"));
        ClickRadio(dialog, "timePeriod", 2);
        PressUpdate(dialog);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_THAT(setCommands(), ElementsAre("conn_rest time 168/2\\r"));
}

// A unit stands apart from the choice after it ("円   ◯１日"), by at least one average character.
TEST_F(DigitalWindowTest, UnitsStandApartFromTheChoicesAfterThem) {
    startSim();
    openWindow("CConnRestDlg", &OpenConnRestDialog, [](QDialog& dialog) {
        for (const auto& [unit, radio] : {std::pair{"円", "chargePeriod0"}, std::pair{"時間", "timePeriod0"}}) {
            SCOPED_TRACE(unit);
            QLabel* label = nullptr;
            for (QLabel* each : dialog.findChildren<QLabel*>())
                if (each->text() == QString::fromUtf8(unit)) label = each;
            ASSERT_NE(label, nullptr);
            auto* button = Control<QRadioButton>(dialog, radio);
            // Where the unit's text ends, in dialog coordinates: the label's left edge plus the
            // width of its text.
            const int unitEnds = label->mapTo(&dialog, QPoint(0, 0)).x() +
                                 label->fontMetrics().horizontalAdvance(label->text());
            // The radio must start at least one average character width to the right of that
            // point.
            EXPECT_GE(button->mapTo(&dialog, QPoint(0, 0)).x() - unitEnds, label->fontMetrics().averageCharWidth());
        }
    });
}

TEST_F(DigitalWindowTest, AFailedClearShowsTheWriteErrorAndKeepsTheDialogOpen) {
    // The simulator is told to fail the time clear. Clear sends charge and then time, stops at the
    // failure, and never sends number.
    startSim({"--error", "conn_rest time"});
    openWindow("CConnRestDlg", &OpenConnRestDialog, [this](QDialog& dialog) {
        Control<QPushButton>(dialog, "clearButton")->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_THAT(Texts(messages.shown()), ElementsAre("ライトエラー"));
    });
    EXPECT_THAT(setCommands(), ElementsAre("conn_rest charge\\r", "conn_rest time\\r"));
    // A failed clear does not count as a change.
    EXPECT_EQ(runState().settingsChanged, 0);
}

TEST_F(DigitalWindowTest, ASuccessfulClearClosesTheDialogAsCancelled) {
    startSim();
    openWindow("CConnRestDlg", &OpenConnRestDialog, [](QDialog& dialog) {
        Type(dialog, "charge", QStringLiteral("100"));
        Control<QPushButton>(dialog, "clearButton")->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    // Clear sends its three commands in this fixed order. The 100 typed into charge is not sent.
    EXPECT_THAT(setCommands(), ElementsAre("conn_rest charge\\r", "conn_rest time\\r", "conn_rest number\\r"));
}

TEST_F(DigitalWindowTest, AutomaticConnectionToTheLanTypeConnectionCountsTowardARestart) {
    startSim();
    openWindow("CAutoConnDlg", &OpenAutoConnectDialog, [](QDialog& dialog) {
        EXPECT_EQ(ShownText(dialog, "autoSelect"), QStringLiteral("ダイヤルアップ1"));
        Choose(dialog, "autoSelect", 3);
        PressUpdate(dialog);
    });
    // Item index 3 is sent as 4, and choosing this connection asks for one restart.
    EXPECT_THAT(setCommands(), ElementsAre("auto select 4\\r"));
    EXPECT_EQ(runState().restartCount, 1);
}

TEST_F(DigitalWindowTest, CommonDialogRefusesADisconnectTimeAbove255) {
    startSim();
    openWindow("CDigCommonDlg", &OpenDigitalCommonDialog, [this](QDialog& dialog) {
        Choose(dialog, "piafs", 1);
        Type(dialog, "discTime", QStringLiteral("256"));
        PressUpdate(dialog);
        EXPECT_THAT(Texts(messages.shown()), ElementsAre("切断時間の入力に間違いがあります。"));
        Type(dialog, "discTime", QStringLiteral("255"));
        PressUpdate(dialog);
    });
    // The refused press sent neither edit. The corrected press sends piafs item 1 as `64k_v20`,
    // then the disconnect time.
    EXPECT_THAT(setCommands(), ElementsAre("digital piafs 64k_v20\\r", "digital disc_time 255\\r"));
}

}  // namespace
}  // namespace kvx::settings::testing
