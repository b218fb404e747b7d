#include "ui/qt_wait_pump.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace kvx::ui {

QtWaitPump::QtWaitPump(QObject* parent) : QObject(parent) {}

QtWaitPump::~QtWaitPump() = default;

bool QtWaitPump::servesCurrentThread() const { return QThread::currentThread() == thread(); }

void QtWaitPump::pumpUntil(std::chrono::steady_clock::time_point deadline,
                           const std::function<bool()>& done) {
    if (done()) return;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(left);

    // A wake() that arrives from now on is a queued call that the loop below runs, so none is missed between
    // the check above and the start of the loop.
    waits_.push_back({&loop, &done});
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    waits_.erase(
        std::find_if(waits_.begin(), waits_.end(), [&loop](const Wait& w) { return w.loop == &loop; }));
}

void QtWaitPump::wake() { QMetaObject::invokeMethod(this, &QtWaitPump::checkWaits, Qt::QueuedConnection); }

void QtWaitPump::checkWaits() {
    for (const Wait& wait : waits_)
        if ((*wait.done)()) wait.loop->quit();
}

}  // namespace kvx::ui
