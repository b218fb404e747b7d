// Every window the menus open, opened as a user opens it (window_routes.h), against kvx-sim: it fits a
// 1024x768 screen with all of its content in sight, keeps its size while each of its pages is chosen (a sheet
// opens at the size of its largest page), and names each of its groups once, with the group titles the pages
// are known by; Tab from its page row enters the shown page (at its group selector where it has one)
// before it reaches the window's buttons; its combo boxes and their lists are as wide as their longest item;
// every control Tab reaches has an accessible name that no other control of its page shares; its title is
// shown whole, in the title bar or else in its tooltip.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "settings/pages/group_switch_page.h"
#include "settings/pages/window_title.h"
#include "shell_fixture.h"
#include "tests/ui/window_fit.h"
#include "window_routes.h"

namespace kvx::testing {
namespace {

// The room an item of an open combo box list takes beside its text.
constexpr int kItemPadding = 8;

// Group titles each window shows (on any of its pages), by the window's object name.
const std::map<std::string, std::vector<const char*>>& ExpectedGroups() {
    static const std::map<std::string, std::vector<const char*>> groups = {
        {"CBbandSheet", {"ＤＨＣＰクライアント動作", "ＰＰＰｏＥ接続動作", "自動切断", "サーバアドレス"}},
        {"CDialup1Sheet",
         {"フレッツ・ＩＳＤＮ", "接続制限", "無課金コールバック", "リモートアクセスサーバ",
          "ＭＳ－ＣＢＣＰコールバック", "ユーザ情報"}},
        {"CLanConnDlg", {"接続制限", "無課金コールバック", "接続相手のアドレス", "サーバアドレス"}},
        {"CDigPortDlg",
         {"番号登録", "着信転送", "グローバル着信", "サブアドレスなし着信", "発信者番号通知", "ｉ・ナンバー",
          "ＨＬＣ（高位レイヤ整合性）"}},
        {"CDigCommonDlg",
         {"デジタル着信優先", "ＰＩＡＦＳ", "専用線使用ポート", "簡易専用線接続", "切断までの待ち時間"}},
        {"CDigBodSheet",
         {"初期接続チャネル数", "リソースBODの設定", "スループットＢＯＤ", "ＢＡＣＰ／ＢＡＰ", "評価方向",
          "発信側", "着信側", "チャネル追加", "コールバック要求", "チャネル削除"}},
        {"CConnRestDlg", {"回線使用料", "接続時間", "接続回数", "クリア機能"}},
        {"CAutoConnDlg", {"接続先", "接続失敗時の再発信規制"}},
        {"CTel1Sheet",
         {"番号登録", "着信転送", "グローバル着信", "サブアドレスなし着信", "発信者番号通知", "内線呼出音",
          "コールウェイティング", "接続機器", "切断信号", "ダイヤル発信時間", "ＨＬＣ（高位レイヤ整合性）",
          "アナログポート", "ｉ・ナンバー"}},
        {"CAnalogCommonDlg", {"遅延回数", "呼出音周波数", "なりわけ", "迷惑電話おことわり"}},
        {"CINumberDlg", {"ｉ・ナンバー"}},
        {"CDpMailSheet", {"メールチェック", "メール着信情報", "メールサーバ", "ＡＰＯＰ認証"}},
        {"CRipDlg", {"ＬＡＮ０", "ＬＡＮ１", "ＷＡＮ０", "ＲＩＰ２認証"}},
    };
    return groups;
}

// Groups that stand inside another group (window, inner group, the group holding it).
struct Nesting {
    const char* window;
    const char* inner;
    const char* outer;
};
constexpr Nesting kNestedGroups[] = {
    {"CDpMailSheet", "メールサーバ", "メール着信情報"},
    {"CDpMailSheet", "ＡＰＯＰ認証", "メール着信情報"},
    {"CDialup1Sheet", "ＭＳ－ＣＢＣＰコールバック", "ユーザ情報"},
    {"CDigBodSheet", "評価方向", "スループットＢＯＤ　チャネル追加"},
    {"CDigBodSheet", "評価方向", "スループットＢＯＤ　チャネル削除"},
    {"CDigBodSheet", "チャネル追加", "発信側"},
    {"CDigBodSheet", "チャネル削除", "着信側"},
    {"CRipDlg", "ＲＩＰ２認証", "ＬＡＮ０"},
    {"CRipDlg", "ＲＩＰ２認証", "ＬＡＮ１"},
    {"CRipDlg", "ＲＩＰ２認証", "ＷＡＮ０"},
};

// No group's title is shown a second time inside it, nor by a second group beside it.
void ExpectEachTitleOnce(QWidget& window, const std::string& where) {
    for (QGroupBox* group : window.findChildren<QGroupBox*>()) {
        if (!group->isVisible()) continue;
        const QString title = group->title();
        for (QLabel* label : group->findChildren<QLabel*>()) {
            EXPECT_NE(label->text(), title)
                << where << ": \"" << title.toStdString() << "\" again inside its group";
        }
        for (QAbstractButton* button : group->findChildren<QAbstractButton*>()) {
            EXPECT_NE(button->text(), title)
                << where << ": \"" << title.toStdString() << "\" again inside its group";
        }
        int beside = 0;
        for (QGroupBox* other : group->parentWidget()->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
            if (other->title() == title) ++beside;
        }
        EXPECT_EQ(beside, 1) << where << ": two groups \"" << title.toStdString() << "\"";
    }
}

// Tab from the page row goes into the shown page, to its group selector first where it has one, and on
// through the page's controls to the window's first button, which Tab reaches only after the page.
void ExpectTabEntersThePageBeforeTheButtons(QTabWidget& tabs, const std::string& where) {
    QWidget* page = tabs.currentWidget();
    tabs.tabBar()->setFocus();
    QWidget* window = tabs.window();
    std::vector<QWidget*> reached;
    for (int step = 0; step < 200; ++step) {
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        QWidget* now = window->focusWidget();
        if (!now || !page->isAncestorOf(now)) break;
        reached.push_back(now);
    }
    QWidget* after = window->focusWidget();
    ASSERT_FALSE(reached.empty()) << where << ": Tab from the page row went to "
                                  << (after ? after->objectName().toStdString() : "nothing");
    if (auto* groups = page->findChild<settings::GroupSwitchPage*>()) {
        EXPECT_EQ(reached.front(), groups->selector())
            << where << ": Tab went to " << reached.front()->objectName().toStdString() << " before the selector";
    }
    EXPECT_EQ(after, window->findChild<QWidget*>(QStringLiteral("okButton")))
        << where << ": after the page Tab went to " << (after ? after->objectName().toStdString() : "nothing");
}

// Every combo box shown is as wide as its longest item, and so is its open list.
void ExpectCombosShowTheirLongestItem(QWidget& window, const std::string& where) {
    for (QComboBox* combo : window.findChildren<QComboBox*>()) {
        if (!combo->isVisible() || combo->count() == 0) continue;
        const std::string name = where + ": combo " + combo->objectName().toStdString();
        EXPECT_GE(combo->width(), combo->sizeHint().width()) << name;
        combo->showPopup();
        const QAbstractItemView* list = combo->view();
        for (int item = 0; item < combo->count(); ++item) {
            const int needed = list->fontMetrics().horizontalAdvance(combo->itemText(item)) + kItemPadding;
            EXPECT_GE(list->viewport()->width(), needed)
                << name << "'s list cuts \"" << combo->itemText(item).toStdString() << "\"";
        }
        combo->hidePopup();
    }
}

// A control's accessible name: the one the program gives it, else the one its accessible interface makes up
// (a button's text, an edit's label). (On Linux Qt reports a combo box's current item as its name on the
// accessibility bus and its label through a relation; the name given is what the other platforms read.)
QString SpokenName(QWidget* control) {
    if (!control->accessibleName().trimmed().isEmpty()) return control->accessibleName().trimmed();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
}

// Every control Tab can reach in the window as it shows this page has a name, and no two of them share one
// (controls of other pages are hidden and may repeat a name of this one).
void ExpectEveryControlNamedOnce(QWidget& window, const std::string& where) {
    std::map<QString, std::vector<std::string>> named;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisible() || control->isWindow() || !(control->focusPolicy() & Qt::TabFocus)) continue;
        // A control that hands its focus to another is named itself (a tab widget, a spin box): the one it
        // hands it to is part of it.
        if (control->parentWidget() && control->parentWidget()->focusProxy() == control) continue;
        if (qobject_cast<QAbstractSpinBox*>(control->parentWidget())) continue;
        const std::string what = std::string(control->metaObject()->className()) + " " +
                                 control->objectName().toStdString();
        const QString name = SpokenName(control);
        if (name.isEmpty()) {
            ADD_FAILURE() << where << ": " << what << " has no accessible name";
            continue;
        }
        named[name].push_back(what);
    }
    for (const auto& [name, controls] : named) {
        if (controls.size() < 2) continue;
        std::string list;
        for (const std::string& what : controls) list += " [" + what + "]";
        ADD_FAILURE() << where << ": \"" << name.toStdString() << "\" names" << list;
    }
}

std::string SizeText(const QSize& size) {
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

// Each group's title, and "<outer>/<inner>" for a group inside another.
std::set<QString> GroupTitles(QWidget& window) {
    std::set<QString> titles;
    for (QGroupBox* group : window.findChildren<QGroupBox*>()) {
        titles.insert(group->title());
        for (QWidget* up = group->parentWidget(); up && up != &window; up = up->parentWidget()) {
            if (auto* outer = qobject_cast<QGroupBox*>(up)) {
                titles.insert(outer->title() + QLatin1Char('/') + group->title());
                break;
            }
        }
    }
    return titles;
}

// What one window showed: its checks per page, and the group titles over all of its pages.
struct Inspected {
    std::string name;
    std::set<QString> groups;
};

Inspected Inspect(QWidget& window, const std::string& label) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Inspected seen{window.objectName().toStdString(), {}};
    const QSize opened = window.size();
    ExpectFitsASmallScreen(window, label);
    // Its title bar shows the whole title, or the whole title is its tooltip and accessible description.
    if (window.width() < settings::TitleBarWidth(window)) {
        EXPECT_EQ(window.toolTip(), window.windowTitle()) << label << ": the title is cut off";
        EXPECT_EQ(window.accessibleDescription(), window.windowTitle()) << label;
    }
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("pageTabs"));
    const int pages = tabs ? tabs->count() : 1;
    for (int page = 0; page < pages; ++page) {
        const std::string where = label + " page " + std::to_string(page + 1);
        if (tabs) {
            tabs->setCurrentIndex(page);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            EXPECT_EQ(SizeText(window.size()), SizeText(opened)) << where << ": the window changed its size";
        }
        ExpectWholeContentVisible(window, where);
        if (tabs) ExpectTabEntersThePageBeforeTheButtons(*tabs, where);
        ExpectCombosShowTheirLongestItem(window, where);
        ExpectEachTitleOnce(window, where);
        ExpectEveryControlNamedOnce(window, where);
        const std::set<QString> titles = GroupTitles(window);
        seen.groups.insert(titles.begin(), titles.end());
    }
    return seen;
}

// Leaves a window without storing anything: "戻る" (Cancel), else its OK, else the close box.
void Leave(QWidget& window) {
    for (const char* name : {"cancelButton", "backButton", "okButton"}) {
        auto* button = window.findChild<QAbstractButton*>(QString::fromLatin1(name));
        if (button && button->isVisible() && button->isEnabled()) {
            button->click();
            break;
        }
    }
    if (window.isVisible()) window.close();
}

class WindowFitTest : public ShellTest {};

TEST_F(WindowFitTest, EveryWindowFitsASmallScreenKeepsItsSizeAcrossPagesAndNamesEachGroupOnce) {
    ASSERT_TRUE(startReady(Port::Lan));
    std::vector<WindowRoute> routes = AreaWindowRoutes();
    for (WindowRoute& route : MenuBarRoutes(*window)) routes.push_back(std::move(route));
    std::map<std::string, std::set<QString>> groupsOf;
    int inspected = 0;
    for (const WindowRoute& route : routes) {
        SCOPED_TRACE(route.label);
        const std::size_t helpBefore = helpOpened.size();
        FirstWindow opened([&](QWidget* shown) {
            const Inspected seen = Inspect(*shown, route.label);
            groupsOf[seen.name].insert(seen.groups.begin(), seen.groups.end());
            ++inspected;
            Leave(*shown);
        });
        EXPECT_TRUE(followRoute(route));
        if (opened.count() == 0 && helpOpened.size() == helpBefore) ADD_FAILURE() << "no window opened";
    }
    EXPECT_GT(inspected, 40);
    for (const auto& [name, expected] : ExpectedGroups()) {
        ASSERT_TRUE(groupsOf.count(name)) << name << " was not opened";
        for (const char* title : expected) {
            EXPECT_TRUE(groupsOf.at(name).count(QString::fromUtf8(title)))
                << name << " has no group \"" << title << "\"";
        }
    }
    for (const Nesting& nested : kNestedGroups) {
        ASSERT_TRUE(groupsOf.count(nested.window)) << nested.window << " was not opened";
        EXPECT_TRUE(
            groupsOf.at(nested.window)
                .count(QString::fromUtf8(nested.outer) + QLatin1Char('/') + QString::fromUtf8(nested.inner)))
            << nested.window << ": \"" << nested.inner << "\" is not inside \"" << nested.outer << "\"";
    }
    for (const auto& message : messages.shown()) ADD_FAILURE() << "message: " << message.text.toStdString();
}

}  // namespace
}  // namespace kvx::testing
