// The main dialog while it runs: the area buttons and their menu dialogs, the menu bar, F1, and the mode
// combo's bookkeeping.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "settings/app/menu_dialog.h"
#include "settings/areas/record_parts.h"
#include "settings/engine/run_state.h"
#include "tests/settings/app/shell_fixture.h"
#include "tests/ui/wait_until.h"
#include "tests/ui/when_shown.h"

namespace kvx::testing {
namespace {

using settings::runState;

// One parameter per area button on the main dialog: the button's object name, its expected label
// and tooltip, the object name of the menu dialog it opens, that dialog's title, and the sheet
// mode read while that menu is showing.
struct AreaCase {
    const char* button;
    const char* label;
    const char* tooltip;
    const char* menu;
    const char* menuTitle;
    int sheetMode;  // after the click; the analog and incoming-call buttons leave the broadband mode set
};

// Names a case by its menu's object name, the same name the instantiation below gives the test.
void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.menu; }

class AreaButtonTest : public ShellTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(AreaButtonTest, OpensItsMenuDialogAndSetsTheSheetMode) {
    const AreaCase& c = GetParam();
    ASSERT_TRUE(startReady(Port::Lan));
    // Seeds the sheet mode with 2 before the click, so in the analog and incoming-call cases the
    // expected 2 holds only if the button leaves the mode as it found it; the other buttons must
    // overwrite it with their own value.
    runState().sheetMode = 2;
    auto* button = control<QPushButton>(c.button);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromUtf8(c.label));
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.tooltip));

    // Filled inside the handler while the menu dialog is up, before Back closes it; modeInMenu
    // stays -1 if the menu never appears, which then fails the comparison below.
    QString title;
    int modeInMenu = -1;
    // answerWindow arms the handler for the named window, runs the trigger that opens it, and
    // returns how many times that window was shown, so exactly one opening is expected.
    const int shown = answerWindow(
        c.menu,
        [&](QWidget* menu) {
            title = menu->windowTitle();
            modeInMenu = runState().sheetMode;
            ClickIn(menu, "backButton");
        },
        [button] { button->click(); });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(title, QString::fromUtf8(c.menuTitle));
    EXPECT_EQ(modeInMenu, c.sheetMode);
    // Closing a menu dialog with Back must leave the main dialog on screen.
    EXPECT_TRUE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    MainDialog, AreaButtonTest,
    ::testing::Values(AreaCase{"dialupAreaButton", "ダイヤルアップ", "ダイヤルアップルータモード設定",
                               "menu185", "ダイヤルアップルータモード", 1},
                      AreaCase{"broadbandAreaButton", "ブロードバンド", "ブロードバンドルータモード設定",
                               "menu186", "ブロードバンドルータモード", 2},
                      AreaCase{"accessPointAreaButton", "アクセスポイント", "アクセスポイントモード設定",
                               "menu187", "アクセスポイントモード", 3},
                      AreaCase{"taAreaButton", "ＴＡ", "ＴＡモード設定", "menu169", "ＴＡモード", 0},
                      AreaCase{"analogAreaButton", "アナログ", "アナログ設定", "menu168", "アナログ設定", 2},
                      AreaCase{"incomingAreaButton", "着信制御", "着信制御設定", "menu170", "着信制御設定",
                               2}),
    [](const auto& info) { return std::string(info.param.menu); });

// What a menu dialog shows, button by button: label, tooltip and whether it can be used now.
struct ExpectedEntry {
    // The enabled field is true in every row of kMenus; disabled buttons are checked by the tests
    // that pass their own opener sets.
    const char* label;
    const char* tooltip;
    bool enabled;
};

// The resource number is the key passed to FindMenu; entries list the dialog's buttons, Back
// excluded, in the order the dialog holds them.
struct MenuCase {
    int resource;
    const char* title;
    std::vector<ExpectedEntry> entries;
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << "menu" << c.resource; }

// The six area menus plus three submenus (246, 247 and 248) that the dial-up router menu opens.
const MenuCase kMenus[] = {
    {185,
     "ダイヤルアップルータモード",
     {{"自動接続", "自動接続設定", true},
      {"ダイヤルアップ", "ダイヤルアップ設定", true},
      {"専用線", "専用線設定", true},
      {"ＬＡＮポート", "ＬＡＮポート設定", true},
      {"ルータ", "ルータ設定", true},
      {"ルーティング", "ルーティング設定", true},
      {"フィルタ", "フィルタ設定", true},
      {"ＮＡＴ", "ＮＡＴ設定", true},
      {"ＤＮＳ名前解決", "ＤＮＳ名前解決設定", true},
      {"メール着信", "メール着信設定", true}}},
    {186,
     "ブロードバンドルータモード",
     {{"ブロードバンド", "ブロードバンド設定", true},
      {"ルータ", "ルータ設定", true},
      {"ルーティング", "ルーティング設定", true},
      {"フィルタ", "フィルタ設定", true},
      {"ＮＡＴ", "ＮＡＴ設定", true},
      {"ＤＮＳ名前解決", "ＤＮＳ名前解決設定", true},
      {"メール着信", "メール着信設定", true}}},
    {187,
     "アクセスポイントモード",
     {{"ルータ", "ルータ設定", true},
      {"ＭＡＣフィルタ", "ＭＡＣアドレスフィルタ設定", true},
      {"ＤＮＳ名前解決", "ＤＮＳ名前解決設定", true},
      {"メール着信", "メール着信設定", true}}},
    {169,
     "ＴＡモード",
     {{"ＤＡＴＡ", "ＤＡＴＡポート設定", true},
      {"ＵＳＢ", "ＵＳＢポート設定", true},
      {"共通", "デジタルポート共通設定", true},
      {"ＢＯＤ／ＢＡＣＰ", "ＢＯＤ・ＢＡＣＰ／ＢＡＰ設定", true}}},
    {168,
     "アナログ設定",
     {{"ＴＥＬ１", "ＴＥＬ１ポート設定", true},
      {"ＴＥＬ２", "ＴＥＬ２ポート設定", true},
      {"ＴＥＬ３", "ＴＥＬ３ポート設定", true},
      {"共通", "アナログポート共通設定", true},
      {"短縮番号", "短縮番号設定", true}}},
    {170,
     "着信制御設定",
     {{"標準", "着信制御　標準設定", true},
      {"電話番号別１", "着信制御　電話番号別１設定", true},
      {"電話番号別２", "着信制御　電話番号別２設定", true},
      {"i・ナンバー", "ｉ・ナンバー設定", true}}},
    {246,
     "ダイヤルアップ",
     {{"ダイヤルアップ１", "端末型接続１設定", true},
      {"ダイヤルアップ２", "端末型接続２設定", true},
      {"ダイヤルアップ３", "端末型接続３設定", true},
      {"ＬＡＮ型接続", "ＬＡＮ型接続設定", true},
      {"ＢＯＤ／ＢＡＣＰ", "ＢＯＤ・ＢＡＣＰ／ＢＡＰ設定", true},
      {"接続制限", "接続制限設定", true}}},
    {247,
     "ルーティング",
     {{"ルーティング", "ルーティング設定", true}, {"スタティック", "スタティックルーティング設定", true}}},
    {248,
     "フィルタ",
     {{"ＩＰフィルタ", "ＩＰフィルタ設定", true}, {"ＭＡＣフィルタ", "ＭＡＣフィルタ設定", true}}},
};

// Builds each menu dialog directly from its table, without the shell fixture, so no device
// connection is involved.
class MenuDialogTest : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuDialogTest, ShowsItsButtonsWithTooltipsAndBack) {
    const MenuCase& c = GetParam();
    // FindMenu gives null for an unknown resource; the assertion stops before the dereference
    // below.
    const settings::shell::MenuTable* table = settings::shell::FindMenu(c.resource);
    ASSERT_NE(table, nullptr);
    // Built with the program's own opener set, under which every listed button is expected to be
    // enabled.
    settings::shell::MenuDialog dialog(*table, settings::SettingsWindows(), nullptr);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.title));
    // Wide enough for the whole caption in a bold title font beside a window manager's icon and buttons.
    QFont bold = dialog.font();
    bold.setBold(true);
    // A worked case: a bold caption 220 pixels wide needs a size hint of at least 370.
    EXPECT_GE(dialog.sizeHint().width(), QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()) + 150);

    std::vector<QPushButton*> buttons;
    // Back is taken out so that the remaining buttons line up index by index with the table's
    // entries, which makes the dialog's child order part of what is checked.
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->objectName() != QStringLiteral("backButton")) buttons.push_back(button);
    }
    // An exact count keeps the indexed loop below within both vectors.
    ASSERT_EQ(buttons.size(), c.entries.size());
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
        SCOPED_TRACE(c.entries[i].label);
        EXPECT_EQ(buttons[i]->text(), QString::fromUtf8(c.entries[i].label));
        EXPECT_EQ(buttons[i]->toolTip(), QString::fromUtf8(c.entries[i].tooltip));
        EXPECT_EQ(buttons[i]->isEnabled(), c.entries[i].enabled);
    }
    auto* back = dialog.findChild<QPushButton*>(QStringLiteral("backButton"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text(), QStringLiteral("戻る"));
}

INSTANTIATE_TEST_SUITE_P(MainDialog, MenuDialogTest, ::testing::ValuesIn(kMenus),
                         [](const auto& info) { return "menu" + std::to_string(info.param.resource); });

// A button opens the window its table names through the opener of that name; any window with an opener
// enables its button.
TEST(MenuDialog, ButtonsOpenTheirWindowByName) {
    std::vector<std::string> opened;
    // Only two names get an opener, so only buttons whose table window is "nat" or "host" can do
    // anything.
    const settings::WindowOpeners openers = {
        {"nat", [&opened](QWidget*) { opened.push_back("nat"); }},
        {"host", [&opened](QWidget*) { opened.push_back("host"); }},
    };
    settings::shell::MenuDialog dialog(*settings::shell::FindMenu(186), openers, nullptr);
    // Clicks all four buttons; a disabled QPushButton ignores click(), so the router and mail
    // buttons add nothing to the record.
    for (const char* name : {"natButton", "dnsButton", "routerButton", "mailButton"}) {
        auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    // The DNS button's table entry names the "host" window, which is why its click records "host".
    EXPECT_EQ(opened, (std::vector<std::string>{"nat", "host"}));
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("routerButton"))->isEnabled());
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("mailButton"))->isEnabled());
}

TEST(MenuDialog, RouterButtonIsDisabledWithoutASheetToOpen) {
    // With no openers at all the router button is disabled, yet it keeps its tooltip.
    const settings::WindowOpeners none;
    settings::shell::MenuDialog dialog(*settings::shell::FindMenu(187), none, nullptr);
    auto* router = dialog.findChild<QPushButton*>(QStringLiteral("routerButton"));
    ASSERT_NE(router, nullptr);
    EXPECT_FALSE(router->isEnabled());
    EXPECT_EQ(router->toolTip(), QStringLiteral("ルータ設定"));
}

TEST_F(ShellTest, MenuButtonsOpenTheirSubmenusAndTheRouterSheetOfTheArea) {
    ASSERT_TRUE(startReady(Port::Lan));
    std::vector<int> sheetModes;
    // Replaces the router opener with one that records the sheet mode at the moment the sheet
    // would open, so each area's router button shows the mode its area set.
    window->setWindowOpener("router", [&sheetModes](QWidget*) { sheetModes.push_back(runState().sheetMode); });
    std::vector<QString> opened;
    // Builds a handler that records the menu's object name, clicks the given button unless the
    // name is empty, then leaves through Back.
    const auto visit = [&opened](const char* button) {
        return [&opened, button](QWidget* menu) {
            opened.push_back(menu->objectName());
            if (*button) ClickIn(menu, button);
            ClickIn(menu, "backButton");
        };
    };
    // The submenu handlers must be armed before menu185 opens, because its buttons open them from
    // inside its own handler.
    WhenShown dialupMenu(QStringLiteral("menu246"), visit(""));
    WhenShown routingMenu(QStringLiteral("menu247"), visit(""));
    WhenShown filterMenu(QStringLiteral("menu248"), visit(""));
    answerWindow(
        "menu185",
        [](QWidget* menu) {
            // Each submenu returns through its own handler; the router click then records mode 1,
            // and Back closes menu185.
            for (const char* button :
                 {"dialupButton", "routingButton", "filterButton", "routerButton", "backButton"})
                ClickIn(menu, button);
        },
        [this] { click("dialupAreaButton"); });
    answerWindow("menu186", visit("routerButton"), [this] { click("broadbandAreaButton"); });
    answerWindow("menu187", visit("routerButton"), [this] { click("accessPointAreaButton"); });

    // menu185 is missing from the list because its handler is the loop above, not visit, which is
    // the only code that records names.
    EXPECT_EQ(opened, (std::vector<QString>{QStringLiteral("menu246"), QStringLiteral("menu247"),
                                            QStringLiteral("menu248"), QStringLiteral("menu186"),
                                            QStringLiteral("menu187")}));
    // One recorded mode per router click, in the order the areas were visited: dial-up, broadband,
    // access point.
    EXPECT_EQ(sheetModes, (std::vector<int>{1, 2, 3}));
}

TEST_F(ShellTest, RouterButtonRunsTheRealRouterSheet) {
    ASSERT_TRUE(startReady(Port::Lan));
    const std::size_t before = commands().size();
    int sheets = 0;
    WhenShown sheet(QStringLiteral("CBbRtSheet"), [&sheets](QWidget* shown) {
        ++sheets;
        ClickIn(shown, "cancelButton");
    });
    ASSERT_TRUE(openRouterSheet("broadbandAreaButton", "menu186"));
    EXPECT_EQ(sheets, 1);
    // Cancelling the sheet sends only its read command, once, and stores nothing.
    EXPECT_EQ(CountOf(commandsSince(before), "show router\\r"), 1U);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(ShellTest, MenuBarHasItsThreePopups) {
    ASSERT_TRUE(startReady(Port::Lan));
    const std::vector<std::pair<const char*, std::vector<const char*>>> expected = {
        {"メンテナンス", {"バージョン情報", "初期化", "管理者パスワード"}},
        {"表示", {"日時変更"}},
        {"ヘルプ", {"ヘルプ", "ユーティリティ情報"}},
    };
    const QList<QAction*> popups = window->menuBar()->actions();
    // QList sizes are qsizetype, so the vector sizes are cast before each comparison.
    ASSERT_EQ(popups.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(popups[static_cast<qsizetype>(i)]->text(), QString::fromUtf8(expected[i].first));
        const QList<QAction*> items = popups[static_cast<qsizetype>(i)]->menu()->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(expected[i].second.size()));
        for (std::size_t j = 0; j < expected[i].second.size(); ++j)
            EXPECT_EQ(items[static_cast<qsizetype>(j)]->text(), QString::fromUtf8(expected[i].second[j]));
    }
}

TEST_F(ShellTest, F1OpensHelpInTheMainDialogOnlyAndTheHelpCommandToo) {
    ASSERT_TRUE(startReady(Port::Lan));
    // Made active before the key press, since Qt matches window shortcuts against the active
    // window.
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window.get(), Qt::Key_F1);
    ASSERT_EQ(helpOpened.size(), 1U);
    EXPECT_EQ(helpOpened[0].fileName(), QStringLiteral("KVX-907.html"));
    EXPECT_EQ(helpOpened[0].fragment(), QStringLiteral("1"));

    // F1 in a menu dialog is swallowed.
    answerWindow(
        "menu169",
        [](QWidget* menu) {
            QApplication::setActiveWindow(menu);
            QTest::keyClick(menu, Qt::Key_F1);
            ClickIn(menu, "backButton");
        },
        [this] { click("taAreaButton"); });
    // Still one entry: the F1 press inside the menu dialog opened nothing.
    EXPECT_EQ(helpOpened.size(), 1U);

    triggerMenu("helpAction");
    ASSERT_EQ(helpOpened.size(), 2U);
    // The Help menu item opens the very same file and fragment as F1.
    EXPECT_EQ(helpOpened[1], helpOpened[0]);
}

TEST_F(ShellTest, HelpWithoutItsFileSaysSo) {
    ASSERT_TRUE(startReady(Port::Lan));
    // Deletes the help file from the fixture's folder, so the help command finds nothing to open.
    std::filesystem::remove(dir.path() / "KVX-907.html");
    triggerMenu("helpAction");
    EXPECT_TRUE(helpOpened.empty());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.shown().front().text.contains(QStringLiteral("KVX-907.html")));
}

TEST_F(ShellTest, ModeChoiceIsOnlyBookkeptUntilTheCommit) {
    ASSERT_TRUE(startReady(Port::Lan));
    const std::size_t before = commands().size();
    auto* combo = control<QComboBox>("modeCombo");
    const QStringList items = {QStringLiteral("ＴＡモード"), QStringLiteral("ダイヤルアップルータモード"),
                               QStringLiteral("ブロードバンドルータモード"),
                               QStringLiteral("アクセスポイントモード")};
    // The item order fixes the index meaning used throughout: 0 TA, 1 dial-up, 2 broadband, 3
    // access point.
    for (int i = 0; i < items.size(); ++i) EXPECT_EQ(combo->itemText(i), items[i]);

    // Picking an index only records it in the work record and switches the dialog into commit
    // mode: the exit button asks to commit and Cancel appears.
    combo->setCurrentIndex(0);
    EXPECT_EQ(settings::workRecord().main.actionMode, 0);
    EXPECT_EQ(control<QPushButton>("exitButton")->text(), QStringLiteral("設定反映"));
    EXPECT_TRUE(control<QPushButton>("cancelButton")->isVisible());
    // Back to the device's mode counts a second time.
    combo->setCurrentIndex(2);
    EXPECT_EQ(runState().settingsChanged, 2);
    EXPECT_EQ(runState().restartCount, 2);
    // Neither change sends anything to the device; the mode command goes out only when the close
    // commits.
    EXPECT_EQ(commandsSince(before).size(), 0U);
}

}  // namespace
}  // namespace kvx::testing
