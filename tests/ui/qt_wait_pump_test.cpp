// QtWaitPump: a wait on the GUI thread ends when another thread wakes it with its condition met, or at the
// deadline; meanwhile timers, queued calls and repaints run but user input waits.
#include "ui/qt_wait_pump.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <thread>

#include "tests/ui/wait_until.h"
#include "tests/ui/window_system_input.h"

namespace kvx::ui {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

TEST(QtWaitPump, ServesOnlyTheThreadItWasMadeOn) {
    QtWaitPump pump;
    EXPECT_TRUE(pump.servesCurrentThread());
    bool servedElsewhere = true;
    std::thread([&] { servedElsewhere = pump.servesCurrentThread(); }).join();
    EXPECT_FALSE(servedElsewhere);
}

TEST(QtWaitPump, WakeFromAnotherThreadEndsTheWaitOnlyOnceItsConditionHolds) {
    QtWaitPump pump;
    std::atomic<bool> done{false};
    // Inside the wait: first a wake while the condition does not hold yet (the wait must go on), later one
    // after it came true. Had the first wake ended the wait, it would return with done still false.
    QTimer::singleShot(0, [&] { std::thread([&] { pump.wake(); }).join(); });
    std::thread waker;
    QTimer::singleShot(50, [&] {
        waker = std::thread([&] {
            done = true;
            pump.wake();
        });
    });
    const auto deadline = Clock::now() + 30s;
    pump.pumpUntil(deadline, [&] { return done.load(); });
    if (waker.joinable()) waker.join();
    EXPECT_TRUE(done);
    EXPECT_LT(Clock::now(), deadline);
}

TEST(QtWaitPump, EndsAtTheDeadlineWhenNothingWakesIt) {
    QtWaitPump pump;
    for (const auto timeout : {-5ms, 0ms, 40ms}) {
        const auto deadline = Clock::now() + timeout;
        pump.pumpUntil(deadline, [] { return false; });
        EXPECT_GE(Clock::now(), deadline) << timeout.count() << " ms";
    }
}

TEST(QtWaitPump, ReturnsAtOnceWhenTheConditionAlreadyHolds) {
    QtWaitPump pump;
    const auto deadline = Clock::now() + 30s;
    pump.pumpUntil(deadline, [] { return true; });
    EXPECT_LT(Clock::now(), deadline);
}

// A line edit that counts its paints.
class CountingEdit final : public QLineEdit {
  public:
    int paints = 0;

  protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        QLineEdit::paintEvent(event);
    }
};

TEST(QtWaitPump, RunsTimersAndRepaintsButHoldsUserInputBack) {
    CountingEdit edit;
    edit.show();
    edit.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    edit.setFocus();
    ASSERT_TRUE(kvx::testing::WaitUntil([&] { return edit.paints > 0; }));

    QtWaitPump pump;
    const int paintsBefore = edit.paints;
    kvx::testing::QueueKeyClick(&edit, Qt::Key_X, QStringLiteral("x"));
    edit.update();

    std::atomic<bool> done{false};
    int paintsDuringWait = 0;
    QString textDuringWait = QStringLiteral("not read");
    // A timer whose slot runs inside the wait: it sees the repaint done and the key press still waiting, then
    // lets a worker thread end the wait.
    std::thread waker;
    QTimer::singleShot(50, [&] {
        paintsDuringWait = edit.paints;
        textDuringWait = edit.text();
        waker = std::thread([&] {
            done = true;
            pump.wake();
        });
    });
    pump.pumpUntil(Clock::now() + 30s, [&] { return done.load(); });
    if (waker.joinable()) waker.join();

    EXPECT_GT(paintsDuringWait, paintsBefore);
    EXPECT_EQ(textDuringWait, QString());
    // Outside the wait the held-back key press arrives.
    EXPECT_TRUE(kvx::testing::WaitUntil([&] { return edit.text() == QStringLiteral("x"); }));
}

TEST(QtWaitPump, NestedWaitsEachEndOnTheirOwnCondition) {
    QtWaitPump pump;
    std::atomic<bool> outerDone{false};
    std::atomic<bool> innerDone{false};
    bool innerEndedFirst = false;
    std::thread innerWaker;
    QTimer::singleShot(0, [&] {
        innerWaker = std::thread([&] {
            innerDone = true;
            pump.wake();
        });
        pump.pumpUntil(Clock::now() + 30s, [&] { return innerDone.load(); });
        innerEndedFirst = !outerDone;
        outerDone = true;
        pump.wake();
    });
    const auto deadline = Clock::now() + 30s;
    pump.pumpUntil(deadline, [&] { return outerDone.load(); });
    if (innerWaker.joinable()) innerWaker.join();
    EXPECT_TRUE(innerEndedFirst);
    EXPECT_TRUE(outerDone);
    EXPECT_LT(Clock::now(), deadline);
}

}  // namespace
}  // namespace kvx::ui
