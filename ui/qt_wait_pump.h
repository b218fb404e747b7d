// QtWaitPump: the WaitPump of a Qt GUI thread (see link/wait_pump.h).
//
// While an exchange is in flight on the GUI thread, pumpUntil() runs a local event loop that excludes user
// input: windows repaint, timers fire and queued signals arrive, but no click or key press is handled, so no
// second exchange can start. The loop ends when the link wakes the pump and done() holds, or at the deadline
// (a single-shot timer); there is no polling.
//
// The pump serves the thread it was created on. wake() may be called from any thread: it queues a check of
// the waits in progress onto that thread. Waits may nest (an event handled inside one wait starting another);
// each ends on its own condition.
#pragma once

#include <QObject>
#include <vector>

#include "link/wait_pump.h"

class QEventLoop;

namespace kvx::ui {

class QtWaitPump final : public QObject, public link::WaitPump {
    Q_OBJECT

  public:
    explicit QtWaitPump(QObject* parent = nullptr);
    ~QtWaitPump() override;

    bool servesCurrentThread() const override;
    void pumpUntil(std::chrono::steady_clock::time_point deadline,
                   const std::function<bool()>& done) override;
    void wake() override;

  private:
    struct Wait {
        QEventLoop* loop;
        const std::function<bool()>* done;
    };
    // On the pump's thread: ends every wait in progress whose condition holds.
    void checkWaits();

    std::vector<Wait> waits_;
};

}  // namespace kvx::ui
