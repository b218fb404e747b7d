// The incoming-call windows through real windows against kvx-sim: rules sent with "nc" for the unchanged
// values, DATA/USB/LAN precedences without an item, the grid of entries 10-19 with "---" shown empty, and the
// i-number switch.
#include <gmock/gmock.h>

#include <QComboBox>
#include <QLabel>

#include "port_windows_fixture.h"
#include "settings/engine/run_state.h"
#include "settings/pages/incoming_windows.h"

namespace kvx::settings::testing {
namespace {

using ::testing::ElementsAre;

// Adds nothing to SheetTest; starting the simulator, opening windows and reading the captured set
// commands and device values all come from it.
class IncomingWindowTest : public SheetTest {};

TEST_F(IncomingWindowTest, ChangingOneValueSendsItsRuleWithNcForTheOthers) {
    startSim();
    ASSERT_EQ(openWindow("CArriveBasicDlg", &OpenArriveBasicDialog,
                         [](QDialog& dialog) {
                             EXPECT_EQ(dialog.windowTitle(), QStringLiteral("着信制御　標準設定"));
                             EXPECT_EQ(ShownText(dialog, "arriveNoId.tel2"), QStringLiteral("標準"));
                             // Index 2 of the tel2 box goes out as delay: the rule below carries
                             // it in the second slot with nc in the six others, and the device
                             // then reports 2 in that place of its noid line.
                             Choose(dialog, "arriveNoId.tel2", 2);
                             PressUpdate(dialog);
                         }),
              1);
    EXPECT_THAT(setCommands(), ElementsAre("arrive add noid nc delay nc nc nc nc nc\\r"));
    EXPECT_EQ(deviceValue("arrive basic", "noid:"), "1 2 1 1 1 1 0");
}

TEST_F(IncomingWindowTest, APortPrecedenceWithoutAnItemShowsNoSelectionAndIsNotSent) {
    startSim();
    // Puts precede in the fourth slot of the default rule, a value the DATA box has no item for;
    // prepared counts the commands captured so far, so only the window's own are compared.
    sendToDevice("arrive add default nc nc nc precede nc nc nc");
    const auto prepared = setCommands().size();
    openWindow("CArriveBasicDlg", &OpenArriveBasicDialog, [](QDialog& dialog) {
        // -1 is Qt's index for no current item.
        EXPECT_EQ(Control<QComboBox>(dialog, "arriveDefault.data")->currentIndex(), -1);
        Choose(dialog, "arriveDefault.usb", 1);
        PressUpdate(dialog);
    });
    const auto commands = setCommands();
    // The DATA slot stays nc although the device holds precede, and only the USB choice, index 1,
    // is sent as reject in the fifth slot.
    EXPECT_THAT(std::vector<std::string>(commands.begin() + static_cast<long>(prepared), commands.end()),
                ElementsAre("arrive add default nc nc nc nc reject nc nc\\r"));
}

TEST_F(IncomingWindowTest, SecondListShowsEntries10To19AndSendsAnEditedEntryByItsNumber) {
    startSim();
    sendToDevice("arrive add 13 0451112222 delay nc nc nc nc nc ring2");
    const auto prepared = setCommands().size();
    // Index 1 opens the second list, entries 10 to 19.
    openWindow("CArriveNumDlg", [](QWidget* parent) { OpenArriveNumDialog(1, parent); }, [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("着信制御　電話番号別２設定"));
        EXPECT_EQ(ShownText(dialog, "arriveNumber10Label"), QStringLiteral("１０"));
        EXPECT_EQ(ShownText(dialog, "arriveNumber19Label"), QStringLiteral("１９"));
        EXPECT_EQ(ShownText(dialog, "arriveNumber10"), QString());  // "---" on the device
        EXPECT_EQ(ShownText(dialog, "arriveNumber13"), QStringLiteral("0451112222"));
        EXPECT_EQ(ShownText(dialog, "arriveRule13.tel1"), QStringLiteral("遅延"));
        EXPECT_EQ(ShownText(dialog, "arriveRule13.ring"), QStringLiteral("リーーン・リーーン"));
        // Only the number changes, so entry 15 goes out by its number with nc for all seven rules.
        Type(dialog, "arriveNumber15", QStringLiteral("0399998888"));
        PressUpdate(dialog);
    });
    const auto commands = setCommands();
    EXPECT_THAT(std::vector<std::string>(commands.begin() + static_cast<long>(prepared), commands.end()),
                ElementsAre("arrive add 15 0399998888 nc nc nc nc nc nc nc\\r"));
}

TEST_F(IncomingWindowTest, AnInvalidNumberIsNamedByItsEntryAndNothingIsSent) {
    startSim();
    openWindow("CArriveNumDlg", [](QWidget* parent) { OpenArriveNumDialog(0, parent); }, [this](QDialog& dialog) {
        Choose(dialog, "arriveRule1.tel1", 3);
        // 33 digits in entry 3 are refused; the message writes the entry with two digits, as 03.
        Type(dialog, "arriveNumber3", QString(33, QLatin1Char('3')));
        PressUpdate(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_THAT(Texts(messages.shown()), ElementsAre("電話番号03の入力に間違いがあります。"));
    });
    // One refused entry holds back the whole update, the valid rule change on entry 1 included.
    EXPECT_TRUE(setCommands().empty());
}

TEST_F(IncomingWindowTest, INumberSwitch) {
    startSim();
    openWindow("CINumberDlg", &OpenINumberDialog, [](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ｉ・ナンバー設定"));
        // Radio 1 is sent as enable.
        ClickRadio(dialog, "iNumberActive", 1);
        PressUpdate(dialog);
    });
    EXPECT_THAT(setCommands(), ElementsAre("i_number active enable\\r"));
    // One update counts as one change of the settings.
    EXPECT_EQ(runState().settingsChanged, 1);
}

}  // namespace
}  // namespace kvx::settings::testing
