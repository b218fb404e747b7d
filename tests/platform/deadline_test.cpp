// The deadline helper of the wait loops.
#include "platform/deadline.h"

#include <gtest/gtest.h>

namespace kvx::platform {
namespace {

using namespace std::chrono_literals;

// A timeout of zero or less counts as expired from construction, and remaining() stops at 0
// instead of going negative.
TEST(Deadline, ZeroOrNegativeTimeOutIsExpiredFromTheStart) {
    for (const auto timeout : {0ms, -5ms}) {
        const Deadline deadline(timeout);
        EXPECT_TRUE(deadline.expired());
        EXPECT_EQ(deadline.remaining(), 0ms);
    }
}

// when() is the clock reading at construction plus the timeout, so it lies between the readings
// taken before and after construction.
TEST(Deadline, CountsDownFromTheTimeOut) {
    const auto before = Deadline::Clock::now();
    const Deadline deadline(1h);
    const auto after = Deadline::Clock::now();
    EXPECT_FALSE(deadline.expired());
    EXPECT_GE(deadline.when(), before + 1h);
    EXPECT_LE(deadline.when(), after + 1h);
    EXPECT_LE(deadline.remaining(), 1h);
    EXPECT_GT(deadline.remaining(), 59min);
}

}  // namespace
}  // namespace kvx::platform
