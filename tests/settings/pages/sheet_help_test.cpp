// Help in a settings sheet: the help button and F1 open the help page of the page shown (router sheets: 17
// to 22) from the current directory; a missing help file is reported.
#include <gmock/gmock.h>

#include <QPushButton>
#include <QTextBrowser>
#include <QTest>
#include <filesystem>

#include "settings/engine/operating_modes.h"
#include "settings/pages/page_help.h"
#include "settings/pages/product_identity.h"
#include "sheet_fixture.h"
#include "tests/platform/temp_dir.h"

namespace kvx::settings::testing {
namespace {

using ::testing::IsEmpty;

class SheetHelpTest : public SheetTest {
  protected:
    void SetUp() override {
        SheetTest::SetUp();
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        SetDeviceName("KVX-907");
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        SheetTest::TearDown();
    }

    platform::testing::TempDir dir;

  private:
    std::filesystem::path previous_;
};

// F1 is a shortcut of the sheet's window, which takes keys once it is the active window.
bool Activate(SettingsSheet& sheet) {
    sheet.activateWindow();
    return QTest::qWaitForWindowActive(&sheet);
}

QUrl HelpPage(const platform::testing::TempDir& dir, int context) {
    QUrl url = QUrl::fromLocalFile(QString::fromStdString((dir.path() / "KVX-907.html").string()));
    url.setFragment(QString::number(context));
    return url;
}

TEST_F(SheetHelpTest, HelpButtonAndF1OpenTheContextOfThePageShown) {
    dir.write("KVX-907.html", "<html></html>");
    startSim();
    openSheet(kModeAccessPoint, [](SettingsSheet& sheet) {
        ASSERT_TRUE(Activate(sheet));
        Visit(sheet, 2);
        Control<QPushButton>(sheet, "helpButton")->click();
        EXPECT_EQ(sheet.closeReason(), 2);
        Visit(sheet, 5);
        QTest::keyClick(&sheet, Qt::Key_F1);
        Visit(sheet, 0);
        QTest::keyClick(Control<QWidget>(sheet, "lan0Address"),
                        Qt::Key_F1);  // a DialEdit does not swallow it
        EXPECT_TRUE(sheet.isVisible()) << "help leaves the sheet open";
        sheet.close();
    });
    EXPECT_EQ(helpOpened, (QList<QUrl>{HelpPage(dir, 19), HelpPage(dir, 22), HelpPage(dir, 17)}));
    EXPECT_THAT(setCommands(), IsEmpty()) << "a sheet closed after help stores nothing";
    EXPECT_THAT(messages.shown(), IsEmpty());
}

TEST_F(SheetHelpTest, MissingHelpFileIsReported) {
    startSim();
    openSheet(kModeDialup, [](SettingsSheet& sheet) {
        ASSERT_TRUE(Activate(sheet));
        QTest::keyClick(&sheet, Qt::Key_F1);
    });
    EXPECT_TRUE(helpOpened.isEmpty());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown().front().text.startsWith(QStringLiteral("ヘルプファイルが見つかりません。")));
    EXPECT_TRUE(messages.shown().front().text.contains(QStringLiteral("KVX-907.html")));
    EXPECT_EQ(messages.shown().front().caption, ProductTitle());
    EXPECT_EQ(messages.shown().front().icon, ui::MessageIcon::Exclamation);
}

TEST_F(SheetHelpTest, WithoutABrowserTheProgramsOwnWindowShowsTheContext) {
    dir.write("KVX-907.html",
              "<html><head><title>KVX-907 ヘルプ</title></head><body><h2 id=\"17\">ルータ</h2><p>…</p>"
              "<h2 id=\"19\">無線ＬＡＮ</h2><p>SSID</p></body></html>");
    SetHelpUrlOpener([this](const QUrl& url) {
        helpOpened.append(url);
        return false;  // no browser takes it
    });
    QWidget owner;
    ShowHelp(&owner, 19);
    auto* viewer = owner.findChild<QWidget*>(QStringLiteral("helpViewer"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("KVX-907 ヘルプ"));
    auto* browser = viewer->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->source(), HelpPage(dir, 19));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("SSID")));
    EXPECT_THAT(messages.shown(), IsEmpty()) << "no ヘルプを表示できません。";

    ShowHelp(&owner, 17);  // the same window shows the next context
    EXPECT_EQ(owner.findChildren<QWidget*>(QStringLiteral("helpViewer")).size(), 1);
    EXPECT_EQ(browser->source(), HelpPage(dir, 17));
}

}  // namespace
}  // namespace kvx::settings::testing
