// WaitDialog: one centred line, caption-less, centred on the screen, gone (deleted) once dismissed.
#include "ui/wait_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QScreen>
#include <QWindow>

#include "tests/ui/wait_until.h"
#include "ui/dialog_units.h"

namespace kvx::ui {
namespace {

TEST(WaitDialog, ShowsOneCentredLineInTheMiddleOfTheScreenAndDeletesItselfWhenDismissed) {
    QPointer<WaitDialog> dialog = WaitDialog::open(nullptr);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    // It is in view when open() returns, so a message box that follows at once stands over a painted window.
    ASSERT_NE(dialog->windowHandle(), nullptr);
    EXPECT_TRUE(dialog->windowHandle()->isExposed());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_TRUE(dialog->windowFlags() & Qt::FramelessWindowHint);
    auto* text = dialog->findChild<QLabel*>(QStringLiteral("waitText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("しばらくお待ちください！"));
    EXPECT_EQ(text->alignment(), Qt::AlignCenter);

    const DialogUnits units(dialog->font());
    EXPECT_EQ(dialog->width(), units.x(129));
    EXPECT_EQ(dialog->height(), units.y(48));
    const QPoint screenCentre = dialog->screen()->availableGeometry().center();
    EXPECT_LE((dialog->frameGeometry().center() - screenCentre).manhattanLength(), 2);

    const QPointer<WaitDialog> watch = dialog;
    WaitDialog::dismiss(dialog);
    EXPECT_FALSE(dialog);
    EXPECT_TRUE(kvx::testing::WaitUntil([&] { return watch.isNull(); }));
}

TEST(DialogUnits, ConvertsWithTheFontsAverageLetterWidthAndHeight) {
    const DialogUnits units(QFont(QStringLiteral("Noto Sans CJK JP"), 9));
    ASSERT_GT(units.baseWidth(), 0);
    ASSERT_GT(units.baseHeight(), 0);
    EXPECT_EQ(units.x(4), units.baseWidth());
    EXPECT_EQ(units.y(8), units.baseHeight());
    EXPECT_EQ(units.rect(10, 16, 40, 24),
              QRect(units.x(10), 2 * units.baseHeight(), 10 * units.baseWidth(), 3 * units.baseHeight()));
}

}  // namespace
}  // namespace kvx::ui
