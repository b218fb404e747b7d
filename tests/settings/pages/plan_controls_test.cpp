// The layout and control kinds of plan pages on a small fixture plan, as real widgets: grids with column
// headings, spin edits that wrap with a live label, a note shown by a rule, enabling tied to a radio group and
// the Tab order that follows the screen (also on the dial-up router's main page).
#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "settings/areas/record_parts.h"
#include "settings/areas/router_plans.h"
#include "settings/engine/page_plan.h"
#include "settings/pages/plan_page.h"
#include "settings/pages/router_page_classes.h"
#include "ui/recording_messages.h"

namespace kvx::settings::testing {
namespace {

const Field kThreshold =
    MemberField("threshold", &SettingsRecord::main, &MainPart::router, &RouterRecord::rtsThreshold);
const Field kHolding =
    MemberField("holding", &SettingsRecord::main, &MainPart::router, &RouterRecord::fragmentThreshold);
const Field kSelect = MemberField("select", &SettingsRecord::main, &MainPart::router, &RouterRecord::nat);
const Field kDns0 = MemberField("dns0", &SettingsRecord::main, &MainPart::router, &RouterRecord::masqAddress);
const Field kDns1 = MemberField("dns1", &SettingsRecord::main, &MainPart::router, &RouterRecord::syslogAddress);
const Field kName = MemberField("name", &SettingsRecord::main, &MainPart::router, &RouterRecord::routerName);
const Field kEss = MemberField("ess", &SettingsRecord::main, &MainPart::router, &RouterRecord::essId);

PagePlan FixturePlan() {
    SaveStep threshold = NumberStep(kThreshold, "しきい値", 0, 100).spinning(0, 100);
    threshold.limit = 3;
    SaveStep holding = NumberStep(kHolding, "最小保持時間", 5, 1275).scaledBy(5).spinning(5, 1275);
    holding.limit = 4;
    return {"CFixture",
            0,
            "",
            {threshold, holding, SwitchStep(kSelect, "サーバアドレス"), AddressStep(kDns0, "プライマリ"),
             AddressStep(kDns1, "セカンダリ"), TextStep(kName, "名前", 16), TextStep(kEss, "ESS", 16)}};
}

PageLayout FixtureLayout() {
    PageRow threshold = Labelled("threshold", "しきい値");
    threshold.suffix = QStringLiteral("％");
    threshold.live = LiveLabel{"threshold", "約 %.2f kbps", 0.08};
    PageRow dns0 = Labelled("dns0", "プライマリＩＰアドレス");
    dns0.enabledBy = ControlIs{"select", 0};
    PageRow dns1 = Labelled("dns1", "セカンダリＩＰアドレス");
    dns1.enabledBy = ControlIs{"select", 0};
    PageRow names = Labelled("name", "1");
    names.alongside = {"ess"};
    return {{{}, {threshold, Labelled("holding", "最小保持時間")}},
            {QStringLiteral("サーバアドレス"),
             {Labelled("select", "取得"), dns0, dns1, Note("selectNote", "・自動では入力できません", ControlIs{"select", 1})}},
            GridSection({}, {"番号", "名前", "ESS"}, {names}, 1)};
}

class PlanControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        workRecord() = SettingsRecord{};
        kThreshold.setNumber(workRecord(), 100);
        kHolding.setNumber(workRecord(), 255);
        kSelect.setNumber(workRecord(), 1);
        page.fillControls();
        page.show();
    }
    template <class T>
    T* find(const char* name) {
        T* found = page.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    ui::RecordingMessages messages;  // answers the input messages
    PlanPage page{FixturePlan(), FixtureLayout()};
};

TEST_F(PlanControlsTest, SpinEditsWrapAndTheLiveLabelFollows) {
    auto* threshold = find<QSpinBox>("threshold");
    auto* live = find<QLabel>("thresholdLive");
    ASSERT_TRUE(threshold && live);
    EXPECT_EQ(threshold->text(), QStringLiteral("100"));
    EXPECT_EQ(live->text(), QStringLiteral("約 8.00 kbps"));
    threshold->stepBy(1);
    EXPECT_EQ(threshold->text(), QStringLiteral("0"));
    EXPECT_EQ(live->text(), QStringLiteral("約 0.00 kbps"));
    threshold->stepBy(-1);
    EXPECT_EQ(threshold->text(), QStringLiteral("100"));
    QTest::keyClick(threshold, Qt::Key_Down);
    EXPECT_EQ(threshold->text(), QStringLiteral("99"));
    EXPECT_EQ(live->text(), QStringLiteral("約 7.92 kbps"));

    auto* holding = find<QSpinBox>("holding");
    ASSERT_NE(holding, nullptr);
    EXPECT_EQ(holding->text(), QStringLiteral("1275")) << "shown as the stored value times 5";
    holding->stepBy(1);
    EXPECT_EQ(holding->text(), QStringLiteral("5"));

    // What the box holds is saved through the plan: typed out of range, it is refused with the item's message.
    threshold->findChild<QLineEdit*>()->setText(QStringLiteral("101"));
    EXPECT_EQ(page.savePage(), 1);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown().front().text, QStringLiteral("しきい値の入力に間違いがあります。"));
}

TEST_F(PlanControlsTest, RadioGroupEnablesItsEditsAndANoteFollowsIt) {
    auto* dns0 = find<QLineEdit>("dns0");
    auto* note = find<QLabel>("selectNote");
    auto* given = find<QRadioButton>("select0");
    ASSERT_TRUE(dns0 && note && given);
    EXPECT_FALSE(dns0->isEnabled()) << "filled with 自動";
    EXPECT_TRUE(note->isVisible());
    given->click();
    EXPECT_TRUE(dns0->isEnabled());
    EXPECT_TRUE(find<QLineEdit>("dns1")->isEnabled());
    EXPECT_FALSE(note->isVisible());
    find<QRadioButton>("select1")->click();
    EXPECT_FALSE(dns0->isEnabled());
}

TEST_F(PlanControlsTest, GridsCarryColumnHeadingsAndTabFollowsTheScreen) {
    QStringList labels;
    for (const QLabel* label : page.findChildren<QLabel*>()) labels << label->text();
    EXPECT_THAT(labels, ::testing::IsSupersetOf({QStringLiteral("番号"), QStringLiteral("名前"), QStringLiteral("ESS")}));
    // Left column top to bottom, then the grid on the right: the name edit follows the last DNS edit, not the
    // threshold it was declared after.
    EXPECT_EQ(find<QLineEdit>("dns1")->nextInFocusChain(), find<QLineEdit>("name"));
    EXPECT_EQ(find<QLineEdit>("name")->nextInFocusChain(), find<QLineEdit>("ess"));
}

// Every edit refuses a control character as it comes, typed into it or pasted, and keeps its text: the page
// could only refuse it later, and a group switch would drop such an edit without a word. (An address edit
// takes line breaks out of a paste instead: dial_edit_test.cpp.)
TEST_F(PlanControlsTest, EditsRefuseControlCharactersTypedOrPasted) {
    const char* const edits[] = {"dns0", "name", "ess"};  // a DialEdit, limited text edits
    const QString refused[] = {QStringLiteral("3\n4"), QStringLiteral("3\r"), QStringLiteral("\t"),
                               QString(QChar(0x7F)), QString(QChar(0x1B)) + QStringLiteral("[A")};
    constexpr std::size_t kLineBreaksOnly = 2;  // the first two hold no control character but line breaks
    for (const char* name : edits) {
        auto* edit = find<QLineEdit>(name);
        ASSERT_NE(edit, nullptr);
        edit->setEnabled(true);
        edit->setText(QStringLiteral("12"));
        for (std::size_t i = 0; i < std::size(refused); ++i) {
            const QString& text = refused[i];
            SCOPED_TRACE(std::string(name) + " " + text.toStdString());
            if (std::string_view(name) == "dns0" && i < kLineBreaksOnly) continue;
            edit->end(false);
            QApplication::clipboard()->setText(text);
            edit->paste();
            EXPECT_EQ(edit->text(), QStringLiteral("12")) << "pasted";
            edit->insert(text);
            EXPECT_EQ(edit->text(), QStringLiteral("12")) << "inserted";
        }
        QApplication::clipboard()->setText(QStringLiteral("34"));
        edit->paste();
        EXPECT_EQ(edit->text(), QStringLiteral("1234")) << name;
    }
}

// Each control is named for assistive technology by the label drawn before it, also where a unit or another
// control stands in its row; a grid's control by its row's label and its column's heading.
TEST_F(PlanControlsTest, ControlsAreNamedByTheirLabels) {
    const struct {
        const char* widget;
        const char* name;
    } cases[] = {
        {"threshold", "しきい値"},  // a unit after it
        {"holding", "最小保持時間"},
        {"dns0", "プライマリＩＰアドレス"},
        {"name", "1 名前"},  // a grid's row label and column heading
        {"ess", "1 ESS"},  // beside another control in the grid: its row and its column
    };
    for (const auto& c : cases) {
        QWidget* control = find<QWidget>(c.widget);
        ASSERT_NE(control, nullptr);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr) << c.widget;
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(c.name)) << c.widget;
    }
}

// A row's unit stands right after its own control and the trailing text after the controls beside it:
// "[count] 回　／ [minutes] 分", not "[count] [minutes] 回　／" (the connection limit dialog's rows).
TEST(PlanRowTexts, SuffixFollowsItsControlAndTrailingTextTheControlsBesideIt) {
    workRecord() = SettingsRecord{};
    ui::RecordingMessages messages;
    PageRow row = Labelled("name", "接続回数");
    row.suffix = QStringLiteral("回　／");
    row.alongside = {"ess"};
    row.trailing = QStringLiteral("分");
    PlanPage page{FixturePlan(), {{{}, {row}}}};
    page.fillControls();
    page.show();
    QCoreApplication::processEvents();
    const auto left = [&page](const QWidget* widget) { return widget->mapTo(&page, QPoint(0, 0)).x(); };
    const auto label = [&page](const QString& text) -> QLabel* {
        for (QLabel* found : page.findChildren<QLabel*>())
            if (found->text() == text) return found;
        return nullptr;
    };
    auto* count = page.findChild<QLineEdit*>(QStringLiteral("name"));
    auto* minutes = page.findChild<QLineEdit*>(QStringLiteral("ess"));
    QLabel* unit = label(QStringLiteral("回　／"));
    QLabel* trailing = label(QStringLiteral("分"));
    ASSERT_TRUE(count && minutes && unit && trailing);
    EXPECT_LT(left(count), left(unit));
    EXPECT_LT(left(unit), left(minutes));
    EXPECT_LT(left(minutes), left(trailing));
}

TEST(RouterTabOrder, DialupMainPageTabsFromRouterNameToTheRightColumnsFirstControl) {
    workRecord() = SettingsRecord{};
    const SheetPlan sheet = RouterSheet(kModeDialup, 0);
    std::unique_ptr<SettingsPage> page = MakeRouterPage(sheet.pages.front());
    ASSERT_NE(page, nullptr);
    page->fillControls();
    auto* name = page->findChild<QLineEdit*>(QStringLiteral("routerName"));
    ASSERT_NE(name, nullptr);
    // The right column starts with the wired-wireless operation, not with the IP filter six rows down.
    EXPECT_EQ(name->nextInFocusChain(), page->findChild<QRadioButton*>(QStringLiteral("routerAction0")));
}

}  // namespace
}  // namespace kvx::settings::testing
