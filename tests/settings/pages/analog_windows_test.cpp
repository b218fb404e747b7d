// The analog telephone windows through real windows against kvx-sim: the TEL sheets with their own port
// keyword, the talky check boxes, the note shown on TEL2 and TEL3 only, the wrapping spins, and the short
// numbers in their grid.
#include <gmock/gmock.h>

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>

#include "port_windows_fixture.h"
#include "settings/engine/run_state.h"
#include "settings/pages/analog_windows.h"

namespace kvx::settings::testing {
namespace {

using ::testing::ElementsAre;

class AnalogWindowTest : public SheetTest {};

TEST_F(AnalogWindowTest, Tel2SheetShowsTalkyBitsAndSendsWithItsOwnKeyword) {
    startSim();
    // Talky value 3 makes the sheet open with both check boxes checked.
    sendToDevice("analog arrive_transfer talky tel2 3");
    // Marks how many set commands were already sent, so the check below looks only at what the
    // sheet sends.
    const auto prepared = setCommands().size();
    ASSERT_EQ(openWindow("CTel2Sheet", [](QWidget* parent) { OpenTelSheet(1, parent); },
                         [](QDialog& dialog) {
                             EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ＴＥＬ２ポート設定"));
                             // The sheet for TEL2 is opened with index 1, and its controls carry
                             // that zero-based index while its commands use the keyword tel2.
                             auto* atForwarding = Control<QCheckBox>(dialog, "tel1.talkyAtForwarding");
                             auto* toCaller = Control<QCheckBox>(dialog, "tel1.talkyToCaller");
                             ASSERT_TRUE(atForwarding && toCaller);
                             EXPECT_TRUE(atForwarding->isChecked());
                             EXPECT_TRUE(toCaller->isChecked());
                             // Unchecking only this box turns the device value 3 into 1, which is
                             // the first command expected below.
                             atForwarding->click();
                             ClickRadio(dialog, "tel1.callWaiting", 2);
                             Visit(static_cast<SettingsSheet&>(dialog), 1);
                             // List index 3 is expected to reach the device as 33.
                             Choose(dialog, "tel1.hlc", 3);
                             PressUpdate(dialog);
                         }),
              1);
    const auto commands = setCommands();
    EXPECT_THAT(std::vector<std::string>(commands.begin() + static_cast<long>(prepared), commands.end()),
                ElementsAre("analog arrive_transfer talky tel2 1\\r", "analog callwaiting tel2 pseudo\\r",
                            "analog hlc tel2 33\\r"));
    // Reads the value back from the simulator, so the command was applied and not just sent.
    EXPECT_EQ(deviceValue("analog tel2", "  talky:"), "1");
}

TEST_F(AnalogWindowTest, TheSharedDeviceNoteStandsOnTel2AndTel3Only) {
    startSim();
    for (std::size_t port = 0; port < 3; ++port) {
        const std::string name = "CTel" + std::to_string(port + 1) + "Sheet";
        openWindow(name.c_str(), [port](QWidget* parent) { OpenTelSheet(port, parent); }, [port](QDialog& dialog) {
            Visit(static_cast<SettingsSheet&>(dialog), 1);
            auto* note = dialog.findChild<QLabel*>(QStringLiteral("displayNote"));
            // Port indexes 1 and 2 (TEL2 and TEL3) must show the note on page 1, and index 0 must
            // not.
            EXPECT_EQ(note != nullptr && note->isVisible(), port > 0) << "TEL" << port + 1;
        });
    }
}

TEST_F(AnalogWindowTest, DialTimeSpinsAroundAndARefusedValueKeepsTheSheetOpen) {
    startSim();
    openWindow("CTel1Sheet", [](QWidget* parent) { OpenTelSheet(0, parent); }, [this](QDialog& dialog) {
        Visit(static_cast<SettingsSheet&>(dialog), 1);
        auto* dialTime = Control<QSpinBox>(dialog, "tel0.dialTime");
        ASSERT_NE(dialTime, nullptr);
        // Typing 15 and then stepping up shows 3, so the spin wraps from its top back to its
        // bottom.
        Type(dialog, "tel0.dialTime", QStringLiteral("15"));
        dialTime->stepUp();
        EXPECT_EQ(dialTime->text(), QStringLiteral("3"));
        // 16 is refused with the dial time message, and the sheet stays open.
        Type(dialog, "tel0.dialTime", QStringLiteral("16"));
        PressUpdate(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_THAT(Texts(messages.shown()), ElementsAre("ダイヤル発信時間の入力に間違いがあります。"));
        // 2 is refused as well, but only 3 lets update close the sheet.
        Type(dialog, "tel0.dialTime", QStringLiteral("2"));
        PressUpdate(dialog);
        EXPECT_TRUE(dialog.isVisible());
        Type(dialog, "tel0.dialTime", QStringLiteral("3"));
        PressUpdate(dialog);
        EXPECT_FALSE(dialog.isVisible());
    });
    // Refused presses send nothing, so the accepted 3 is the only command.
    EXPECT_THAT(setCommands(), ElementsAre("analog dial_time tel1 3\\r"));
}

TEST_F(AnalogWindowTest, CommonDialogSpinsWrapAtBothEnds) {
    startSim();
    openWindow("CAnalogCommonDlg", &OpenAnalogCommonDialog, [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("アナログポート共通設定"));
        auto* delay = Control<QSpinBox>(dialog, "delay");
        auto* frequency = Control<QSpinBox>(dialog, "ringFreq");
        ASSERT_TRUE(delay && frequency);
        // Stepping down from 0 wraps the delay to 9.
        Type(dialog, "delay", QStringLiteral("0"));
        delay->stepDown();
        EXPECT_EQ(delay->text(), QStringLiteral("9"));
        // The ring frequency opens at 16, and stepping down wraps it to 30.
        EXPECT_EQ(frequency->text(), QStringLiteral("16"));
        frequency->stepDown();
        EXPECT_EQ(frequency->text(), QStringLiteral("30"));
        ClickRadio(dialog, "trouble", 1);
        PressUpdate(dialog);
    });
    // The three changes are expected in this order: delay, ring frequency, then trouble.
    EXPECT_THAT(setCommands(), ElementsAre("analog delay 9\\r", "analog ring_freq 30\\r", "analog trouble pseudo\\r"));
}

TEST_F(AnalogWindowTest, ShortNumbersSendOnlyTheChangedEntryAndNameAFailingOne) {
    startSim();
    // Entry 0 is filled on the device first, to check that the grid shows it and that the
    // unchanged entry is not sent again.
    sendToDevice("shortnum add 0 0312345678");
    const auto prepared = setCommands().size();
    openWindow("CShortNumDlg", &OpenShortNumDialog, [this](QDialog& dialog) {
        EXPECT_EQ(ShownText(dialog, "shortNum0"), QStringLiteral("0312345678"));
        EXPECT_EQ(ShownText(dialog, "shortNum12Label"), QStringLiteral("１２"));
        Type(dialog, "shortNum12", QStringLiteral("0612345678*123"));
        // 33 digits with no sub-address is one too many, so the update is refused with a message
        // that names entry 03.
        Type(dialog, "shortNum3", QString(33, QLatin1Char('1')));
        PressUpdate(dialog);
        EXPECT_THAT(Texts(messages.shown()), ElementsAre("電話番号03の入力に間違いがあります。"));
        // Clearing entry 3 again matches the empty device value, so only entry 12 is sent.
        Type(dialog, "shortNum3", QString());
        PressUpdate(dialog);
        EXPECT_FALSE(dialog.isVisible());
    });
    const auto commands = setCommands();
    EXPECT_THAT(std::vector<std::string>(commands.begin() + static_cast<long>(prepared), commands.end()),
                ElementsAre("shortnum add 12 0612345678*123\\r"));
}

TEST_F(AnalogWindowTest, AFailedFirstListShowsTheReadErrorWithoutTheSecond) {
    // The simulator fails the read of the first short number list.
    startSim({"--error", "show shortnum num1"});
    expectNoWindow();
    // The window is never shown, openWindow returns 0 and the only message is the read error.
    EXPECT_EQ(openWindow("CShortNumDlg", &OpenShortNumDialog, [](QDialog&) {}), 0);
    EXPECT_THAT(Texts(messages.shown()), ElementsAre("リードエラー"));
    // The failed first read stops the dialog from asking for the second list.
    for (const std::string& line : sim->receivedCommands()) EXPECT_NE(line, "show shortnum num2\\r");
}

}  // namespace
}  // namespace kvx::settings::testing
