// The message boxes themselves: the caption a box gets, shown for real.
#include <gtest/gtest.h>

#include <QMessageBox>

#include "tests/ui/when_shown.h"
#include "ui/messages.h"

namespace kvx::ui {
namespace {

TEST(MessageBoxCaption, AnEmptyProductTitleStaysEmptyInsteadOfTheProgramsName) {
    MessageBoxMessages boxes;
    // The same box is shown once with an empty caption and once with a real one.
    for (const QString& caption : {QString(), QStringLiteral("KVX-907 設定")}) {
        QString title;
        // The callback runs when the box named "messageBox" appears; it reads the title and
        // accepts, so show returns.
        testing::WhenShown answer(QStringLiteral("messageBox"), [&title](QWidget* box) {
            title = box->windowTitle();
            static_cast<QMessageBox*>(box)->accept();
        });
        boxes.show(nullptr, caption, QStringLiteral("ポートがオープンできません。"), MessageIcon::Stop,
                   MessageButtons::Ok);
        EXPECT_EQ(answer.count(), 1);
        // An empty caption must come out as one space; a non-empty one unchanged.
        EXPECT_EQ(title, caption.isEmpty() ? QStringLiteral(" ") : caption);
    }
}

}  // namespace
}  // namespace kvx::ui
