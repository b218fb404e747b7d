// A key the device left out of a reply: the window keeps the empty value it always had there, and its debug
// pane names the command and the key the device did not report.
#include <QPlainTextEdit>

#include "tests/settings/app/shell_fixture.h"
#include "tests/ui/wait_until.h"
#include "tests/ui/when_shown.h"

namespace kvx::testing {
namespace {

TEST_F(ShellTest, AKeyTheDeviceLeftOutIsNamedInTheDebugPane) {
    ASSERT_TRUE(startReady(Port::Lan, {"--omit-key", "nat:"}));
    WhenShown sheet(QStringLiteral("CBbRtSheet"), [](QWidget* shown) { ClickIn(shown, "cancelButton"); });
    ASSERT_TRUE(openRouterSheet("broadbandAreaButton", "menu186"));
    ASSERT_EQ(sheet.count(), 1);
    const QString line = QStringLiteral("show router: \"nat:\" not reported by the device");
    EXPECT_TRUE(WaitUntil([&] { return control<QPlainTextEdit>("debugPane")->toPlainText().contains(line); }))
        << control<QPlainTextEdit>("debugPane")->toPlainText().toStdString();
    EXPECT_TRUE(messages.shown().isEmpty());
}

}  // namespace
}  // namespace kvx::testing
