// Every settings sheet and dialog the program's menus open, opened against kvx-sim as a user opens it: the
// area button, each menu dialog on the way (submenus included) and the window's button, or the menu bar
// command, until the window is shown; then one field changed and stored, until the window is gone. The
// windows come from the menus themselves (window_routes.h), the field from each window (one_stored_edit.h),
// so a window added to a menu is measured with no change here.
//
// Prints per window the median over several rounds: time to shown, time with the stored edit, the number of
// device exchanges of a round and the time less those exchanges (the simulator answers each at once; a real
// device adds its own reply time per exchange). Nothing is asserted about speed; it is asserted that each
// window opens once per round and stores its edit, so a single round (KVX_BENCH_ROUNDS=1, as the test build
// runs it) is a smoke test of every window.
//
//   QT_QPA_PLATFORM=offscreen build-bench/bench/settings/settings_window_bench
//   KVX_BENCH_ROUNDS=25 QT_QPA_PLATFORM=offscreen build-bench/bench/settings/settings_window_bench
//   KVX_BENCH_ONLY=incoming: ...   only the windows whose label holds that text (to profile one window)
#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "link/expect_code.h"
#include "link/link.h"
#include "link/process_link.h"
#include "one_stored_edit.h"
#include "shell_fixture.h"
#include "tests/ui/wait_until.h"
#include "window_routes.h"

namespace kvx::testing {
namespace {

using Clock = std::chrono::steady_clock;

// The program's own time per window, above the device's reply time, that the windows are meant to keep to.
constexpr double kBudgetMs = 30.0;
// Openings of a window allowed for finding its field before the measured rounds.
constexpr int kSearchOpenings = 8;

int Rounds() {
    const char* value = std::getenv("KVX_BENCH_ROUNDS");
    const int rounds = value ? std::atoi(value) : 0;
    return rounds > 0 ? rounds : 9;
}

// Only the windows whose label holds this text; all without it.
std::string OnlyWindows() {
    const char* value = std::getenv("KVX_BENCH_ONLY");
    return value ? value : "";
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

class WindowBench : public ShellTest {
  protected:
    struct Round {
        double shownMs = 0, wholeMs = 0;
        std::size_t exchanges = 0;
        int opened = 0;
        bool stored = false;
        QString window;
    };

    Round round(const WindowRoute& route, OneStoredEdit& edit) {
        Clock::time_point start, shown, done;
        const std::size_t before = commands().size();
        FirstWindow opened([&](QWidget* window) {
            // Shown means drawn: the window's first paint (its expose event, still queued when the show
            // returns) is part of opening it, not of the store that follows.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            shown = Clock::now();
            edit.act(window);
        });
        EXPECT_TRUE(followRoute(route, [&](const std::function<void()>& press) {
            start = Clock::now();
            press();
            done = Clock::now();
        })) << route.label;
        Round r{Ms(shown - start), Ms(done - start), commands().size() - before, opened.count(), edit.settle(),
                opened.name()};
        if (opened.count() == 0) r.shownMs = r.wholeMs = 0;
        restartIfEnded();
        return r;
    }

    // A store that restarts the device (initialise) ends the program's run: the next round starts a new one.
    void restartIfEnded() {
        if (!window->skipsLogout()) return;
        ASSERT_TRUE(waitForEnd());
        window.reset();
        startWindow();
        ASSERT_TRUE(window->connected());
    }

    std::size_t messageCount() const { return static_cast<std::size_t>(messages.shown().size()); }
};

// The device's own share: the median round trip of one show command over the same link.
double ExchangeMs() {
    std::vector<double> times;
    for (int i = 0; i < 31; ++i) {
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(link::ProcessLink().SendCommand("show router\r", 10000, link::kExpectPrompt), 1);
        times.push_back(Ms(Clock::now() - start));
    }
    return Median(times);
}

TEST_F(WindowBench, EveryWindowFromItsMenuButtonToOneStoredEdit) {
    ASSERT_TRUE(startReady(Port::Lan));
    const int rounds = Rounds();
    const double exchangeMs = ExchangeMs();
    std::vector<WindowRoute> routes = AreaWindowRoutes();
    for (WindowRoute& route : MenuBarRoutes(*window)) routes.push_back(std::move(route));
    const std::string only = OnlyWindows();
    std::erase_if(routes, [&only](const WindowRoute& route) { return route.label.find(only) == std::string::npos; });

    std::printf("\none exchange with the device (median of 31): %.2f ms; %d rounds per window\n", exchangeMs,
                rounds);
    std::printf("%-34s %-18s %9s %10s %9s %11s  %s\n", "window (median)", "object", "shown ms", "stored ms",
                "exchanges", "less exch.", "field changed");
    int over = 0, measured = 0;
    for (const WindowRoute& route : routes) {
        OneStoredEdit edit([this] { return commands().size(); }, [this] { return messageCount(); });
        const std::size_t helpBefore = helpOpened.size();
        const std::size_t messagesBefore = messageCount();
        Round first;
        for (int i = 0; i < kSearchOpenings && edit.searching(); ++i) {
            first = round(route, edit);
            if (first.opened == 0) break;
        }
        if (first.opened == 0) {
            // A command that opened the help instead (outside the program) has no window to measure.
            if (helpOpened.size() > helpBefore) continue;
            ADD_FAILURE() << route.label << ": no window opened";
            continue;
        }
        if (!edit.found()) {
            std::string said;
            for (std::size_t i = messagesBefore; i < messageCount(); ++i)
                said += "\n  " + messages.shown()[static_cast<qsizetype>(i)].text.toStdString();
            ADD_FAILURE() << route.label << ": no field of " << first.window.toStdString() << " could be stored"
                          << (said.empty() ? "" : "; the window said:") << said;
            continue;
        }
        std::vector<double> toShown, whole;
        std::size_t exchanges = 0;
        for (int n = 0; n < rounds; ++n) {
            const Round r = round(route, edit);
            EXPECT_EQ(r.opened, 1) << route.label;
            EXPECT_TRUE(r.stored) << route.label << ": " << edit.field();
            toShown.push_back(r.shownMs);
            whole.push_back(r.wholeMs);
            exchanges = r.exchanges;
        }
        const double total = Median(whole);
        const double own = total - exchangeMs * static_cast<double>(exchanges);
        ++measured;
        if (own > kBudgetMs) ++over;
        std::printf("%-34s %-18s %9.1f %10.1f %9zu %10.1f%s  %s\n", route.label.c_str(),
                    first.window.toStdString().c_str(), Median(toShown), total, exchanges, own,
                    own > kBudgetMs ? "*" : " ", edit.field().c_str());
        std::fflush(stdout);
    }
    std::printf("%d windows; %d over %.0f ms of the program's own time (*)\n", measured, over, kBudgetMs);
}

}  // namespace
}  // namespace kvx::testing
