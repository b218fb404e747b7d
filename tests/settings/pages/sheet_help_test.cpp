// Help in a settings sheet: the help button and F1 open the help page of the page shown (router sheets: 17
// to 22) from the current directory; a missing help file is reported; the program's own help window opens
// the shipped help set at the section's heading.
#include <gmock/gmock.h>

#include <QAbstractTextDocumentLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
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
    // An owner at the screen's top edge: the window centred over it would put its title bar above the screen.
    QWidget owner;
    owner.setGeometry(0, 0, 200, 100);
    ShowHelp(&owner, 19);
    auto* viewer = owner.findChild<QWidget*>(QStringLiteral("helpViewer"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    // Its frame stands on the screen, with room above for a title bar (36 pixels) and borders (8).
    const QRect room = viewer->screen()->availableGeometry();
    EXPECT_GE(viewer->pos().y(), room.top());
    EXPECT_GE(viewer->pos().x(), room.left());
    EXPECT_LE(viewer->pos().y() + 36 + viewer->height() + 8, room.bottom() + 1);
    EXPECT_LE(viewer->pos().x() + 8 + viewer->width() + 8, room.right() + 1);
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

// The heading block whose text is `heading`; invalid when there is none.
QTextBlock Heading(QTextBrowser& browser, const QString& heading) {
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0 && block.text() == heading) return block;
    }
    return {};
}

// The shipped help set in the program's own window: each context opens with its section's heading at the top
// of the window, not a few lines above it (sections near the end stop where the page ends).
TEST_F(SheetHelpTest, TheProgramsOwnWindowOpensAtTheSectionsHeading) {
    std::filesystem::copy_file(KVX_HELP_SET, dir.path() / "KVX-907.html");
    SetHelpUrlOpener([](const QUrl&) { return false; });
    QWidget owner;
    const struct {
        int context;
        const char* heading;
    } cases[] = {{6, "ダイヤルアップ設定（端末型接続）"}, {13, "ブロードバンド設定"}, {25, "ＩＰフィルタ設定"}, {31, "ＴＥＬポート設定"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        ShowHelp(&owner, c.context);
        auto* browser = owner.findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
        ASSERT_NE(browser, nullptr);
        const QTextBlock heading = Heading(*browser, QString::fromUtf8(c.heading));
        ASSERT_TRUE(heading.isValid()) << "no such heading";
        const QRectF box = browser->document()->documentLayout()->blockBoundingRect(heading);
        QScrollBar* scroll = browser->verticalScrollBar();
        ASSERT_LT(box.top(), scroll->maximum()) << "the section must be able to reach the top";
        // The first line shown is the heading: at most its own top margin stays above its text.
        EXPECT_GE(scroll->value(), box.top() - 1) << "the heading is " << box.top() - scroll->value() << " px down";
        EXPECT_LE(scroll->value(), box.top() + heading.blockFormat().topMargin() + 1);
    }
}

}  // namespace
}  // namespace kvx::settings::testing
