// A whole run as a user makes it: the area button, the router sheet of that area, values changed on two of
// its pages, then the commit at the exit button; afterwards the device holds the values as committed
// settings.
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "shell_fixture.h"
#include "tests/ui/when_shown.h"

namespace kvx::testing {
namespace {

struct RouterRun {
    const char* name;
    const char* areaButton;
    const char* menu;
    const char* sheet;
    bool lan;
};

void PrintTo(const RouterRun& c, std::ostream* os) { *os << c.name; }

class RouterCommitTest : public ShellTest, public ::testing::WithParamInterface<RouterRun> {};

TEST_P(RouterCommitTest, ValuesChangedInTheRouterSheetAreCommitted) {
    const RouterRun& c = GetParam();
    ASSERT_TRUE(startReady(c.lan ? Port::Lan : Port::Serial));
    WhenShown sheet(QString::fromLatin1(c.sheet), [](QWidget* shown) {
        shown->findChild<QLineEdit*>(QStringLiteral("routerName"))->setText(QStringLiteral("office-1"));
        shown->findChild<QTabWidget*>(QStringLiteral("pageTabs"))->setCurrentIndex(2);  // the wireless page
        shown->findChild<QLineEdit*>(QStringLiteral("essId"))->setText(QStringLiteral("lab-net"));
        ClickIn(shown, "okButton");
    });
    ASSERT_TRUE(openRouterSheet(c.areaButton, c.menu));
    ASSERT_EQ(sheet.count(), 1);
    EXPECT_EQ(control<QPushButton>("exitButton")->text(), QStringLiteral("設定反映"));

    click("exitButton");
    ASSERT_TRUE(waitForEnd());
    const auto sent = commands();
    EXPECT_EQ(CountOf(sent, "router name office-1\\r"), 1U);
    EXPECT_EQ(CountOf(sent, "wireless ess_id lab-net\\r"), 1U);
    // The wireless change needs a restart, so the commit is the restarting one.
    EXPECT_EQ(sent.back(), "savedata restart\\r");

    EXPECT_NE(CommittedReply(sim->lanAddress(), "show router\r").find("name: office-1\r\n"),
              std::string::npos);
    EXPECT_NE(CommittedReply(sim->lanAddress(), "show wireless\r").find("ess_id: lab-net\r\n"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, RouterCommitTest,
    ::testing::Values(RouterRun{"DialupOverSerial", "dialupAreaButton", "menu185", "CDpRtSheet", false},
                      RouterRun{"BroadbandOverLan", "broadbandAreaButton", "menu186", "CBbRtSheet", true},
                      RouterRun{"AccessPointOverSerial", "accessPointAreaButton", "menu187", "CApRtSheet",
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvx::testing
