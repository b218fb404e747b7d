// DialEdit: what typing lets into an address or number edit, judged by the character a key produces.
#include "settings/pages/dial_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace kvx::settings {
namespace {

TEST(DialEdit, TypingKeepsOnlyDialCharacters) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"192.168.0.1/24", "192.168.0.1/24"},   {"#*()-", "#*()-"},
        {"03-1234(56)#7*8", "03-1234(56)#7*8"}, {"abc", ""},
        {"1a2B3 4:5,6+7", "1234567"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        DialEdit edit;
        QTest::keyClicks(&edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown));
    }
}

TEST(DialEdit, ShiftedDigitProducingHashPasses) {
    // On a Japanese or US keyboard Shift+3 produces "#": what counts is the character, not the key.
    DialEdit edit;
    QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_3, QStringLiteral("#"), Qt::ShiftModifier);
    QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_A, QStringLiteral("A"), Qt::ShiftModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("#"));
}

TEST(DialEdit, EditingKeysAndClipboardPassOtherControlKeysDoNot) {
    DialEdit edit;
    QTest::keyClicks(&edit, QStringLiteral("12345"));
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Backspace);  // removes "4"
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);  // removes "1"
    EXPECT_EQ(edit.text(), QStringLiteral("235"));

    QTest::keyClick(&edit, Qt::Key_End);
    QTest::keyClick(&edit, Qt::Key_Left, Qt::ShiftModifier);  // selects "5"
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("23"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("5"));

    // Pasted text is not filtered (the page's rules examine it on OK).
    QApplication::clipboard()->setText(QStringLiteral("x9"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("23x9"));

    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);  // select-all is not among the passing keys
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);  // nor is undo
    QTest::keyClicks(&edit, QStringLiteral("7"));
    EXPECT_EQ(edit.text(), QStringLiteral("23x97"));
}

// An address pasted with its line end (or as two lines) keeps its text: the line breaks are taken out, with
// a beep, where the whole paste used to be dropped; the cursor stays after what was pasted. Another control
// character still refuses the paste as a whole.
TEST(DialEdit, APastedLineKeepsItsTextWithoutTheLineBreaks) {
    const struct {
        const char* pasted;
        const char* shown;
    } cases[] = {
        {"192.168.0.1\n", "(192.168.0.1)"},
        {"192.168.0.1\r\n", "(192.168.0.1)"},
        {"\r\n10.0.\n0.1\r", "(10.0.0.1)"},
        {"10.0.0.1\t", "()"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        DialEdit edit;
        QTest::keyClicks(&edit, QStringLiteral("()"));
        QTest::keyClick(&edit, Qt::Key_Left);
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(edit.cursorPosition(), edit.text().size() - 1);
    }
}

TEST(DialEdit, HoldsEighteenCharactersUnlessTold) {
    DialEdit edit;
    QTest::keyClicks(&edit, QStringLiteral("1234567890123456789012"));
    EXPECT_EQ(edit.text(), QStringLiteral("123456789012345678"));
}

}  // namespace
}  // namespace kvx::settings
