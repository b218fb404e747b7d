// The ready window: controls, texts and places, the debug pane, the halved window without it, the About
// dialog, and the close procedure's message when the device does not answer "exit\r".
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "tests/backup_app/backup_window_fixture.h"
#include "tests/ui/focus_chain.h"
#include "tests/ui/wait_until.h"
#include "tests/ui/when_shown.h"
#include "tests/ui/window_fit.h"
#include "ui/dialog_units.h"

namespace kvx::testing {
namespace {

TEST_F(BackupWindowTest, SerialStartUpShowsTheReadyWindowWithEveryControlInPlace) {
    ASSERT_TRUE(startReady(Port::Serial));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), productTitle());
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_TRUE(messages.shown().isEmpty());

    struct Expected {
        const char* name;
        const char* text;
        QRect units;
    };
    const Expected expected[] = {
        {"firmwareCaption", "ファームウェア：", {110, 0, 47, 8}},
        {"versionText", "Version 1.05", {155, 0, 50, 8}},
        {"saveButton", "情報退避", {50, 20, 50, 14}},
        {"restoreButton", "情報復元", {110, 20, 50, 14}},
        {"progressLabel", "進行状況：", {10, 49, 32, 8}},
        {"progressBar", "", {43, 45, 160, 15}},
        {"statusText", "", {45, 70, 105, 8}},
        {"closeButton", "閉じる", {155, 70, 50, 14}},
        {"debugGroup", "デバック", {5, 110, 201, 90}},
        {"debugPane", "", {11, 125, 188, 70}},
    };
    const ui::DialogUnits units(window->centralWidget()->font());
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        auto* widget = control<QWidget>(e.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->isEnabled());
        const QRect place = units.rect(e.units.x(), e.units.y(), e.units.width(), e.units.height());
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            text = label->text();
            // A text is widened rather than cut where the font needs more room; it keeps its row.
            EXPECT_TRUE(widget->geometry().contains(place));
            EXPECT_EQ(widget->geometry().top(), place.top());
            EXPECT_EQ(widget->height(), place.height());
            EXPECT_GE(widget->width(), label->sizeHint().width());
        } else {
            EXPECT_EQ(widget->geometry(), place);
            if (auto* button = qobject_cast<QPushButton*>(widget))
                text = button->text();
            else if (auto* group = qobject_cast<QGroupBox*>(widget))
                text = group->title();
        }
        EXPECT_EQ(text, QString::fromUtf8(e.text));
    }
    EXPECT_EQ(control<QLabel>("versionText")->alignment() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_TRUE(control<QPlainTextEdit>("debugPane")->isReadOnly());
    // With DEBUG 99 the whole client area, debug group included, is in view.
    EXPECT_GE(window->centralWidget()->height(), units.y(205));
    EXPECT_EQ(paneLines(), (QStringList{"Version Up Proguram", "Com Open"}));

    // The menu's only item opens the About dialog.
    QStringList about;
    WhenShown answer(QStringLiteral("aboutDialog"), [&about](QWidget* dialog) {
        about << dialog->windowTitle();
        for (const char* name : {"aboutName", "aboutVersion"})
            about << dialog->findChild<QLabel*>(QString::fromLatin1(name))->text();
        about << QString::number(!dialog->findChild<QLabel*>(QStringLiteral("aboutIcon"))->pixmap().isNull());
        ClickButton(QStringLiteral("okButton"))(dialog);
    });
    auto* aboutAction = window->findChild<QAction*>(QStringLiteral("aboutAction"));
    ASSERT_NE(aboutAction, nullptr);
    EXPECT_EQ(aboutAction->text(), QStringLiteral("バージョン情報"));
    aboutAction->trigger();
    EXPECT_EQ(about,
              (QStringList{"バージョン情報", "設定情報　退避・復元ユーティリティ", "Version 1.01", "1"}));

    closeWindow();
    const auto received = commands();
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back(), "exit\\r");
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(BackupWindowTest, WithoutDebugTheWindowIsHalvedAndTheDebugGroupOutOfView) {
    setConfig("MODE", "DEBUG", "0");
    ASSERT_TRUE(startReady(Port::Lan));

    const ui::DialogUnits units(window->centralWidget()->font());
    const int fullHeight = window->menuWidget()->sizeHint().height() + units.y(205);
    EXPECT_EQ(window->height(), fullHeight / 2);
    const auto windowY = [this](const QWidget* widget, const QPoint& point) {
        return widget->mapTo(window.get(), point).y();
    };
    auto* closeButton = control<QPushButton>("closeButton");
    EXPECT_LT(windowY(closeButton, closeButton->rect().bottomLeft()), window->height());
    EXPECT_GE(windowY(control<QGroupBox>("debugGroup"), QPoint(0, 0)), window->height());
    // Tab runs round the controls in view and never into the pane, which assistive technology is told is
    // not there to be read.
    const std::vector<QWidget*> stops = TabStops(*window);
    EXPECT_EQ(std::count(stops.begin(), stops.end(), closeButton), 1);
    for (QWidget* stop : stops) EXPECT_TRUE(stop->isVisible()) << stop->objectName().toStdString();
    EXPECT_FALSE(ShownToAssistiveTechnology(control<QPlainTextEdit>("debugPane")));
    EXPECT_FALSE(ShownToAssistiveTechnology(control<QGroupBox>("debugGroup")));
    // The pane still logs, out of view.
    const QStringList lines = paneLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.front(), QStringLiteral("Version Up Proguram"));
    EXPECT_EQ(lines.back(), QStringLiteral("telnet open"));
    closeWindow();
    EXPECT_EQ(commands().back(), "exit\\r");
}

// The window fits a small screen with all it shows in sight, with the debug pane and without it (the
// halved window), ready and after a save has filled its progress and status. The halved window shows the
// upper half of its client area by design: there every control outside the debug group is in sight.
void ExpectInSight(QWidget& window, const std::string& where) {
    auto* debugGroup = window.findChild<QWidget*>(QStringLiteral("debugGroup"));
    ExpectFitsASmallScreen(window, where);
    if (debugGroup->isVisibleTo(&window) && window.rect().contains(debugGroup->geometry().translated(
                                                debugGroup->parentWidget()->mapTo(&window, QPoint(0, 0))))) {
        ExpectWholeContentVisible(window, where);
        return;
    }
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (!child->isVisible() || child->isWindow() || child == debugGroup || debugGroup->isAncestorOf(child) ||
            child->isAncestorOf(debugGroup))
            continue;
        const QRect inWindow(child->mapTo(&window, QPoint(0, 0)), child->size());
        EXPECT_TRUE(window.rect().contains(inWindow))
            << where << ": " << child->metaObject()->className() << " " << child->objectName().toStdString()
            << " outside the window" << FontHint(window);
    }
}

class BackupWindowFitTest : public BackupWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BackupWindowFitTest, FitsASmallScreenReadyAndAfterASave) {
    const std::string debug = GetParam();
    setConfig("MODE", "DEBUG", debug);
    ASSERT_TRUE(startReady(Port::Lan, {"--layout", (dir.path() / "saveinfo.dat").string()}));
    ExpectInSight(*window, "ready, DEBUG " + debug);
    archive = dir.path() / "kvxdata.sav";
    control<QPushButton>("saveButton")->click();
    ASSERT_TRUE(WaitUntil([this] {
        return control<QLabel>("statusText")->text() == QStringLiteral("正常に退避しました") &&
               !window->transferRunning();
    }));
    ExpectInSight(*window, "after a save, DEBUG " + debug);
    closeWindow();
}

INSTANTIATE_TEST_SUITE_P(Backup, BackupWindowFitTest, ::testing::Values("99", "0"),
                         [](const auto& info) { return std::string("Debug") + info.param; });

TEST_F(BackupWindowTest, UnansweredExitAtCloseShowsTheMessageAndStillEnds) {
    setConfig("MODE", "RETRY", "1");
    ASSERT_TRUE(startReady(Port::Lan, {"--silent", "exit"}));
    closeWindow();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown().front().text, QStringLiteral("正常に終了できませんでした。"));
    EXPECT_EQ(messages.shown().front().icon, ui::MessageIcon::Stop);
    EXPECT_EQ(messages.shown().front().ownerName, QStringLiteral("waitDialog"));
    EXPECT_EQ(messages.shown().front().caption, productTitle());
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace kvx::testing
