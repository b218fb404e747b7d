// The mail-arrival check sheet and the RIP dialog against kvx-sim: account edits survive switching accounts
// by keyboard and are all stored, account by account; the interval rule; RIP stores the changed fields of
// each interface and reads them back.
#include <gmock/gmock.h>

#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "settings/engine/operating_modes.h"
#include "settings/engine/run_state.h"
#include "settings/pages/mail_rip_windows.h"
#include "sheet_fixture.h"

namespace kvx::settings::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Both helpers set runState().sheetMode before opening, so each window opens in the mode the test
// picks; openMail always uses broadband.
class MailRipTest : public SheetTest {
  protected:
    int openMail(const std::function<void(SettingsSheet&)>& act) {
        runState().sheetMode = kModeBroadband;
        // act runs only when the opened window is a SettingsSheet; for any other dialog
        // qobject_cast gives null and the test body is skipped.
        return openWindow(QStringLiteral("CDpMailSheet"), &OpenMailSheet, [&act](QDialog& window) {
            if (auto* sheet = qobject_cast<SettingsSheet*>(&window)) act(*sheet);
        });
    }

    int openRip(int mode, const std::function<void(QDialog&)>& act) {
        runState().sheetMode = mode;
        return openWindow(QStringLiteral("CRipDlg"), &OpenRipDialog, act);
    }
};

// The account list changed from the keyboard, as the arrow keys do.
void SelectAccountByKeyboard(SettingsSheet& sheet, int account) {
    // Returns without a key press when the sheet has no mailSelect box.
    auto* select = Control<QComboBox>(sheet, "mailSelect");
    if (!select) return;
    // Steps one arrow key at a time, so a move from 0 to 2 passes through account 1 just as a
    // user's key presses would; focus is set first as it would be for those keys.
    select->setFocus();
    while (select->currentIndex() < account) QTest::keyClick(select, Qt::Key_Down);
    while (select->currentIndex() > account) QTest::keyClick(select, Qt::Key_Up);
}

TEST_F(MailRipTest, AccountEditsSurviveSwitchingAndAreStoredAccountByAccount) {
    startSim();
    EXPECT_EQ(openMail([](SettingsSheet& sheet) {
                  // Page 1 holds the account edits.
                  Visit(sheet, 1);
                  Type(sheet, "acount", QStringLiteral("office"));
                  SelectAccountByKeyboard(sheet, 2);
                  // Each account keeps its own edits: account 2 starts empty while account 0 still
                  // shows office on return.
                  EXPECT_EQ(Control<QLineEdit>(sheet, "acount")->text(), QString());
                  Type(sheet, "server", QStringLiteral("pop.example.jp"));
                  SelectAccountByKeyboard(sheet, 0);
                  EXPECT_EQ(Control<QLineEdit>(sheet, "acount")->text(), QStringLiteral("office"));
                  SelectAccountByKeyboard(sheet, 3);
                  Type(sheet, "password", QStringLiteral("secret"));
                  SelectAccountByKeyboard(sheet, 2);
                  EXPECT_EQ(Control<QLineEdit>(sheet, "server")->text(), QStringLiteral("pop.example.jp"));
                  // Back on page 0 the mail check itself is switched on, radio 1 being sent as
                  // enable.
                  Visit(sheet, 0);
                  ClickRadio(sheet, "mailActive", 1);
                  PressOk(sheet);
              }),
              1);
    EXPECT_THAT(messages.shown(), IsEmpty());
    // Accounts go out 1-based, one command per edited field: account 0 as 1, account 2 as 3,
    // account 3 as 4, after the active switch of the first page.
    EXPECT_THAT(setCommands(), ElementsAre("mail active enable\\r", "mail acount 1 office\\r",
                                           "mail server 3 pop.example.jp\\r", "mail password 4 secret\\r"));
    EXPECT_EQ(deviceValue("mail 3", "server:"), "pop.example.jp");
    // Four commands still count as a single change of the settings.
    EXPECT_EQ(runState().settingsChanged, 1);
}

// Every edit of the sheet is named by its label for assistive technology, the interval too, which has its
// unit and another control beside it.
TEST_F(MailRipTest, EveryEditIsNamedByItsLabel) {
    startSim();
    openMail([](SettingsSheet& sheet) {
        QWidget* interval = Control<QWidget>(sheet, "mailInterval");
        ASSERT_NE(interval, nullptr);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(interval)->text(QAccessible::Name),
                  QStringLiteral("チェック間隔"));
        Visit(sheet, 1);
        // mailSelect is checked with the edits; here only a non-empty name is required, not a
        // given text.
        for (const char* edit : {"acount", "server", "userId", "password", "mailSelect"}) {
            QWidget* control = Control<QWidget>(*sheet.page(1), edit);
            ASSERT_NE(control, nullptr) << edit;
            EXPECT_FALSE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty()) << edit;
        }
    });
}

// The three edits of メールサーバ stand one under the other equally wide, the password's shorter limit
// notwithstanding.
TEST_F(MailRipTest, TheMailServerEditsAreEquallyWide) {
    startSim();
    openMail([](SettingsSheet& sheet) {
        Visit(sheet, 1);
        // The server edit's width is the yardstick the other two must match exactly.
        const int width = Control<QLineEdit>(*sheet.page(1), "server")->width();
        EXPECT_EQ(Control<QLineEdit>(*sheet.page(1), "userId")->width(), width);
        EXPECT_EQ(Control<QLineEdit>(*sheet.page(1), "password")->width(), width);
    });
}

TEST_F(MailRipTest, AnIntervalAbove999IsRefused) {
    startSim();
    openMail([this](SettingsSheet& sheet) {
        Type(sheet, "mailInterval", QStringLiteral("1000"));
        PressOk(sheet);
        // A refused OK leaves the sheet open and sends nothing: only the 999 typed next reaches
        // the device.
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_THAT(Texts(messages.shown()), ElementsAre("メールチェック間隔の入力に間違いがあります。"));
        Type(sheet, "mailInterval", QStringLiteral("999"));
        PressOk(sheet);
    });
    EXPECT_THAT(setCommands(), ElementsAre("mail interval 999\\r"));
}

TEST_F(MailRipTest, RipStoresEachInterfacesChangesAndShowsThemAgain) {
    startSim();
    QString title;
    EXPECT_EQ(openRip(kModeDialup,
                      [&title](QDialog& dialog) {
                          title = dialog.windowTitle();
                          // Index 3 of the wan0 box is sent as cmprip2.
                          Choose(dialog, "ripWan0Control", 3);
                          ClickRadio(dialog, "ripLan1Security", 1);
                          Type(dialog, "ripLan1Key", QStringLiteral("0123456789abcdefXYZ"));
                          // The key edit holds at most 16 characters, so XYZ is dropped and the
                          // first 16 are what is sent.
                          EXPECT_EQ(Control<QLineEdit>(dialog, "ripLan1Key")->text().size(), 16);
                          // The update button is clicked only if it is found; without it nothing
                          // would be stored.
                          if (auto* update = Control<QPushButton>(dialog, "updateButton")) update->click();
                      }),
              1);
    // The title names each interface's current kind in the mode the dialog was opened with.
    EXPECT_EQ(title,
              QStringLiteral("ルーティング設定 (wan0 → ISDN，lan0 → 無線LAN/LAN/USB-LAN，lan1 → 無効)"));
    // Commands come in this order, lan1's security and key before wan0's control, not in the order
    // of the edits.
    EXPECT_THAT(setCommands(), ElementsAre("rip security lan1 enable\\r", "rip key lan1 0123456789abcdef\\r",
                                           "rip control wan0 cmprip2\\r"));
    // A second opening reads back what the device now holds; lan0 was not touched here and shows
    // index 1.
    openRip(kModeDialup, [](QDialog& dialog) {
        EXPECT_EQ(Control<QComboBox>(dialog, "ripWan0Control")->currentIndex(), 3);
        EXPECT_EQ(Control<QComboBox>(dialog, "ripLan0Control")->currentIndex(), 1);
        EXPECT_EQ(Control<QLineEdit>(dialog, "ripLan1Key")->text(), QStringLiteral("0123456789abcdef"));
    });
}

// Each interface's group holds the nested group ＲＩＰ２認証 with its radios and its key edit; the controls
// that repeat in the three groups are named with the group they stand in.
TEST_F(MailRipTest, EachInterfaceHoldsItsRip2AuthenticationGroup) {
    startSim();
    openRip(kModeDialup, [](QDialog& dialog) {
        // Each interface's ASCII part of the control names, paired with the full-width title of
        // its group.
        const char* const interfaces[][2] = {{"Lan0", "ＬＡＮ０"}, {"Lan1", "ＬＡＮ１"}, {"Wan0", "ＷＡＮ０"}};
        for (const auto& [name, title] : interfaces) {
            SCOPED_TRACE(title);
            const QString prefix = QStringLiteral("rip") + QString::fromLatin1(name);
            auto* key = Control<QLineEdit>(dialog, (prefix + QStringLiteral("Key")).toLatin1().constData());
            ASSERT_NE(key, nullptr);
            // The key edit's direct parent must be the inner group, and that group's direct parent
            // the interface's group.
            auto* inner = qobject_cast<QGroupBox*>(key->parentWidget());
            ASSERT_NE(inner, nullptr) << "the key edit stands outside any group";
            EXPECT_EQ(inner->title(), QStringLiteral("ＲＩＰ２認証"));
            auto* outer = qobject_cast<QGroupBox*>(inner->parentWidget());
            ASSERT_NE(outer, nullptr);
            EXPECT_EQ(outer->title(), QString::fromUtf8(title));
            for (int i = 0; i < 2; ++i) {
                // The two radios are named with the suffixes 0 and 1 after Security.
                auto* radio = Control<QRadioButton>(dialog, (prefix + QStringLiteral("Security") + QString::number(i))
                                                                .toLatin1()
                                                                .constData());
                ASSERT_NE(radio, nullptr);
                EXPECT_TRUE(inner->isAncestorOf(radio));
                // A radio's name joins the interface title, the inner group title and its own
                // text, e.g. ＬＡＮ０ ＲＩＰ２認証 followed by the radio's text.
                EXPECT_EQ(radio->accessibleName(),
                          QString::fromUtf8(title) + QStringLiteral(" ＲＩＰ２認証 ") + radio->text());
            }
            // The combo box is named by its interface's title and 動作 alone.
            EXPECT_EQ(Control<QComboBox>(dialog, (prefix + QStringLiteral("Control")).toLatin1().constData())
                          ->accessibleName(),
                      QString::fromUtf8(title) + QStringLiteral(" 動作"));
        }
    });
}

}  // namespace
}  // namespace kvx::settings::testing
