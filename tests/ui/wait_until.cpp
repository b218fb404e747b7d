#include "tests/ui/wait_until.h"

#include <QTest>

#include "platform/deadline.h"

namespace kvx::testing {

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const platform::Deadline deadline(timeout);
    while (!condition()) {
        if (deadline.expired()) return false;
        // Handles the pending events and waits for more, up to a few milliseconds.
        QTest::qWait(5);
    }
    return true;
}

}  // namespace kvx::testing
