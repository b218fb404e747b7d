// settingsChanged counts stores that sent something and never wraps back to "nothing changed".
#include "settings/engine/run_state.h"

#include <gtest/gtest.h>

namespace kvx::settings {
namespace {

// Each row gives the counter before, the store result passed in and the counter after. A result of
// 1 adds one, 0 and 2 add nothing, and 255 stays 255 instead of wrapping to 0.
TEST(SettingsChanged, CountsSentStoresAndStopsAtItsLargestValue) {
    const struct {
        int before;
        int storeResult;
        int after;
    } cases[] = {
        {0, 1, 1}, {0, 2, 0}, {0, 0, 0}, {254, 1, 255}, {255, 1, 255}, {255, 2, 255},
    };
    for (const auto& c : cases) {
        RunState state;
        state.settingsChanged = static_cast<std::uint8_t>(c.before);
        CountStoreResult(c.storeResult, state);
        EXPECT_EQ(state.settingsChanged, c.after) << c.before << " + result " << c.storeResult;
    }
}

TEST(SettingsChanged, TheTwoHundredFiftySixthChangeOfARunStillCounts) {
    RunState state;
    // 300 raises go past 255, so a counter that wrapped would read 0 at the 256th raise and fail
    // the ASSERT.
    for (int change = 0; change < 300; ++change) {
        RaiseSettingsChanged(state);
        ASSERT_NE(state.settingsChanged, 0) << "after change " << change + 1;
    }
    EXPECT_EQ(state.settingsChanged, 255);
}

}  // namespace
}  // namespace kvx::settings
