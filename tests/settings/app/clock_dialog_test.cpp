// The clock dialog: what it shows from the device and the PC, what each action sends, the interval check and
// the result that does not count setting the date and time alone as a change.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "link/expect_code.h"
#include "link/process_link.h"
#include "settings/engine/run_state.h"
#include "tests/settings/app/shell_fixture.h"
#include "tests/ui/shown_text.h"
#include "tests/ui/wait_until.h"

namespace kvx::testing {
namespace {

bool Checked(QWidget* dialog, const char* name) {
    auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
    return button && button->isChecked();
}

class ClockDialogTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(startReady(Port::Lan));
    }

    // Opens the dialog and hands it to `act`, which must close it.
    void withDialog(const std::function<void(QWidget*)>& act) {
        EXPECT_EQ(answerWindow("clockDialog", act, [this] { triggerMenu("clockAction"); }), 1);
    }
    // The commands the dialog sent after its three reads.
    std::vector<std::string> storedSince(std::size_t before) const {
        std::vector<std::string> sent = commandsSince(before);
        const std::vector<std::string> reads = {"show daytime\\r", "show date\\r", "show time\\r"};
        EXPECT_GE(sent.size(), reads.size());
        if (sent.size() >= reads.size()) {
            EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 3), reads);
            sent.erase(sent.begin(), sent.begin() + 3);
        }
        return sent;
    }
};

TEST_F(ClockDialogTest, ShowsTheDeviceSettingsItsClockAndThePcClockTicking) {
    // The device's clock set well away from midnight, so that it shows this date while the dialog opens.
    link::Link& link = link::ProcessLink();
    ASSERT_EQ(link.SendCommand("date 2031/02/28\r", 10000, link::kExpectPrompt), 1);
    ASSERT_EQ(link.SendCommand("time 10:20:30\r", 10000, link::kExpectPrompt), 1);
    const QStringList weekdays = {QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"),
                                  QStringLiteral("水"), QStringLiteral("木"), QStringLiteral("金"),
                                  QStringLiteral("土")};
    // The PC's date on either side of the dialog's reading, which may straddle midnight.
    const QDate pcBefore = QDate::currentDate();
    withDialog([&](QWidget* dialog) {
        const QDate pcAfter = QDate::currentDate();
        EXPECT_TRUE(Checked(dialog, "actionPc"));
        EXPECT_EQ(ShownText(*dialog, "daytimeServer"), QString());
        EXPECT_EQ(ShownText(*dialog, "daytimeInterval"), QStringLiteral("24"));
        EXPECT_EQ(ShownText(*dialog, "daytimeUnit"), QStringLiteral("時間"));
        EXPECT_EQ(ShownText(*dialog, "manualYear"), QStringLiteral("2031"));
        EXPECT_EQ(ShownText(*dialog, "manualMonth"), QStringLiteral("02"));
        EXPECT_EQ(ShownText(*dialog, "manualDay"), QStringLiteral("28"));
        EXPECT_EQ(ShownText(*dialog, "manualWeekday"), QStringLiteral("金"));
        EXPECT_EQ(ShownText(*dialog, "manualHour"), QStringLiteral("10"));

        // The PC clock is there from the start and follows the seconds.
        const QString pcYear = ShownText(*dialog, "pcYear");
        const QString pcWeekday = ShownText(*dialog, "pcWeekday");
        bool matched = false;
        for (const QDate& day : {pcBefore, pcAfter})
            matched = matched || (pcYear == day.toString(QStringLiteral("yyyy")) &&
                                  pcWeekday == weekdays[day.dayOfWeek() % 7]);
        EXPECT_TRUE(matched) << pcYear.toStdString() << " " << pcWeekday.toStdString();
        const QString first = ShownText(*dialog, "pcSecond");
        EXPECT_TRUE(WaitUntil([&] { return ShownText(*dialog, "pcSecond") != first; }, std::chrono::seconds(5)));
        ClickIn(dialog, "backButton");
    });
}

TEST_F(ClockDialogTest, ManualActionSendsTheFieldsPaddedAndCountsAsAChange) {
    const std::size_t before = commands().size();
    withDialog([](QWidget* dialog) {
        ClickIn(dialog, "actionManual");
        const std::pair<const char*, const char*> fields[] = {{"manualYear", "2030"}, {"manualMonth", "1"},
                                                              {"manualDay", "2"},     {"manualHour", "3"},
                                                              {"manualMinute", "04"}, {"manualSecond", "5"}};
        for (const auto& [name, text] : fields) SetText(dialog, name, QString::fromLatin1(text));
        ClickIn(dialog, "updateButton");
    });
    EXPECT_EQ(storedSince(before), (std::vector<std::string>{"daytime action manual\\r", "date 2030/01/02\\r",
                                                             "time 03:04:05\\r"}));
    EXPECT_EQ(control<QPushButton>("exitButton")->text(), QStringLiteral("設定反映"));

    // Opened again, the dialog shows what the device now holds.
    withDialog([](QWidget* dialog) {
        EXPECT_TRUE(Checked(dialog, "actionManual"));
        EXPECT_EQ(ShownText(*dialog, "manualYear"), QStringLiteral("2030"));
        EXPECT_EQ(ShownText(*dialog, "manualMonth"), QStringLiteral("01"));
        EXPECT_EQ(ShownText(*dialog, "manualDay"), QStringLiteral("02"));
        EXPECT_EQ(ShownText(*dialog, "manualWeekday"), QStringLiteral("水"));
        EXPECT_EQ(ShownText(*dialog, "manualHour"), QStringLiteral("03"));
        // Only the date this time: sent, but no change to commit.
        SetText(dialog, "manualYear", QStringLiteral("2031"));
        ClickIn(dialog, "updateButton");
    });
    EXPECT_EQ(commands()[commands().size() - 2], "date 2031/01/02\\r");
    EXPECT_EQ(settings::runState().settingsChanged, 1);
}

TEST_F(ClockDialogTest, PcActionAloneSendsDateAndTimeButIsNoChangeToCommit) {
    const std::size_t before = commands().size();
    QString pcDate;
    withDialog([&pcDate](QWidget* dialog) {
        pcDate = ShownText(*dialog, "pcYear") + "/" + ShownText(*dialog, "pcMonth") + "/" +
                 ShownText(*dialog, "pcDay");
        ClickIn(dialog, "updateButton");
    });
    const std::vector<std::string> sent = storedSince(before);
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_EQ(sent[0], "date " + pcDate.toStdString() + "\\r");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^time \\d\\d:\\d\\d:\\d\\d\\\\r$"))
                    .match(QString::fromStdString(sent[1]))
                    .hasMatch())
        << sent[1];
    EXPECT_EQ(settings::runState().settingsChanged, 0);
    EXPECT_EQ(control<QPushButton>("exitButton")->text(), QStringLiteral("終了"));
}

TEST_F(ClockDialogTest, TimeServerActionSendsItsSettingsAndNoDateOrTime) {
    const std::size_t before = commands().size();
    withDialog([](QWidget* dialog) {
        ClickIn(dialog, "actionServer");
        SetText(dialog, "daytimeServer", QStringLiteral("ntp.example.jp"));
        SetText(dialog, "daytimeInterval", QStringLiteral("30"));
        dialog->findChild<QComboBox*>(QStringLiteral("daytimeUnit"))->setCurrentIndex(0);
        ClickIn(dialog, "updateButton");
    });
    EXPECT_EQ(storedSince(before),
              (std::vector<std::string>{"daytime action auto\\r", "daytime server ntp.example.jp\\r",
                                        "daytime time 30\\r", "daytime unit min\\r"}));
    EXPECT_EQ(settings::runState().settingsChanged, 1);
}

TEST_F(ClockDialogTest, RefusesAnIntervalOutsideZeroToNineHundredNinetyNine) {
    const std::size_t before = commands().size();
    withDialog([this](QWidget* dialog) {
        // The edit takes three characters, so only what is not a decimal number can be out of range.
        for (const char* interval : {"-1", "1a", "１２"}) {
            SetText(dialog, "daytimeInterval", QString::fromUtf8(interval));
            ClickIn(dialog, "updateButton");
            EXPECT_TRUE(dialog->isVisible()) << interval;
        }
        ASSERT_EQ(messages.shown().size(), 3);
        for (const ui::ShownMessage& shown : messages.shown()) {
            EXPECT_EQ(shown.text, QStringLiteral("問合わせ間隔の入力に間違いがあります。"));
            EXPECT_EQ(shown.icon, ui::MessageIcon::None);
        }
        ClickIn(dialog, "backButton");
    });
    EXPECT_TRUE(storedSince(before).empty());
}

// An input message must not leave the fields before the bad one looking unchanged: the second "更新" sends
// every edit of the first one, not only the interval that was corrected.
TEST_F(ClockDialogTest, UpdateAfterAnInputMessageStillSendsEveryEdit) {
    const std::size_t before = commands().size();
    withDialog([this](QWidget* dialog) {
        ClickIn(dialog, "actionServer");
        SetText(dialog, "daytimeServer", QStringLiteral("ntp.example.jp"));
        SetText(dialog, "daytimeInterval", QStringLiteral("abc"));
        ClickIn(dialog, "updateButton");
        ASSERT_TRUE(dialog->isVisible());
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.shown().front().text, QStringLiteral("問合わせ間隔の入力に間違いがあります。"));
        SetText(dialog, "daytimeInterval", QStringLiteral("10"));
        ClickIn(dialog, "updateButton");
    });
    EXPECT_EQ(storedSince(before),
              (std::vector<std::string>{"daytime action auto\\r", "daytime server ntp.example.jp\\r",
                                        "daytime time 10\\r"}));
    EXPECT_EQ(settings::runState().settingsChanged, 1);
}

TEST_F(ClockDialogTest, ManualFieldsTheDeviceCannotTakeGiveAWriteError) {
    const std::size_t before = commands().size();
    withDialog([](QWidget* dialog) {
        ClickIn(dialog, "actionManual");
        SetText(dialog, "manualMonth", QStringLiteral("13"));
        ClickIn(dialog, "updateButton");
    });
    // The refused date is tried RETRY times; the time is not sent after it.
    const std::vector<std::string> sent = storedSince(before);
    ASSERT_GE(sent.size(), 2U);
    EXPECT_EQ(sent[0], "daytime action manual\\r");
    for (std::size_t i = 1; i < sent.size(); ++i) EXPECT_TRUE(sent[i].starts_with("date ")) << sent[i];
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown().front().text, QStringLiteral("ライトエラー"));
    EXPECT_EQ(settings::runState().settingsChanged, 1) << "the accepted action waits to be committed";
}

TEST_F(ClockDialogTest, HelpOpensContextThirtySeven) {
    withDialog([](QWidget* dialog) {
        ClickIn(dialog, "helpButton");
        QApplication::setActiveWindow(dialog);
        QTest::keyClick(dialog, Qt::Key_F1);
        ClickIn(dialog, "backButton");
    });
    ASSERT_EQ(helpOpened.size(), 2U);
    for (const QUrl& url : helpOpened) EXPECT_EQ(url.fragment(), QStringLiteral("37"));
}

// Every field is named for assistive technology by what a user sees around it: the choice of its row and its
// unit, or its label.
TEST_F(ClockDialogTest, FieldsAreNamedByTheirChoiceAndUnitOrLabel) {
    withDialog([](QWidget* dialog) {
        const struct {
            const char* field;
            const char* name;
        } cases[] = {
            {"manualYear", "手動設定 年"},      {"manualMonth", "手動設定 月"},   {"manualDay", "手動設定 日"},
            {"manualWeekday", "手動設定 曜日"}, {"manualHour", "手動設定 時"},    {"manualMinute", "手動設定 分"},
            {"manualSecond", "手動設定 秒"},    {"daytimeServer", "タイムサーバ"}, {"daytimeInterval", "問合わせ間隔"},
            {"daytimeUnit", "問合わせ間隔 単位"},
        };
        for (const auto& c : cases) {
            auto* field = dialog->findChild<QWidget*>(QString::fromLatin1(c.field));
            ASSERT_NE(field, nullptr) << c.field;
            EXPECT_EQ(field->accessibleName(), QString::fromUtf8(c.name)) << c.field;
        }
        dialog->findChild<QAbstractButton*>(QStringLiteral("backButton"))->click();
    });
}

}  // namespace
}  // namespace kvx::testing
