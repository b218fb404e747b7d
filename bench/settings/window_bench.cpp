// Every settings sheet and dialog that exists, opened against kvx-sim as a user opens it (the menu button,
// or the menu bar command) until the window is shown, then one edit stored with "更新". Prints the median
// per window over several rounds, with the number of device exchanges of a round; the simulator answers each
// exchange at once, so what is measured is the program's own time plus the link's round trips. Nothing is
// asserted about speed.
//
//   QT_QPA_PLATFORM=offscreen build-bench/bench/settings/settings_window_bench
//   KVX_BENCH_ROUNDS=25 QT_QPA_PLATFORM=offscreen build-bench/bench/settings/settings_window_bench
#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "link/expect_code.h"
#include "link/link.h"
#include "link/process_link.h"
#include "shell_fixture.h"
#include "tests/ui/when_shown.h"

namespace kvx::testing {
namespace {

using Clock = std::chrono::steady_clock;

int Rounds() {
    const char* value = std::getenv("KVX_BENCH_ROUNDS");
    const int rounds = value ? std::atoi(value) : 0;
    return rounds > 0 ? rounds : 9;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

struct Window {
    const char* name;        // as printed
    const char* areaButton;  // main dialog button; nullptr for a menu bar command
    const char* opener;      // the menu dialog ("menu185") or the menu bar action ("clockAction")
    const char* button;      // the menu dialog's button
    const char* window;      // object name of the window that opens
    const char* edit;        // the edit changed before "更新"
    const char* update;      // the "更新" button
};

// Every window the menus open today.
const Window kWindows[] = {
    {"router sheet, dial-up", "dialupAreaButton", "menu185", "routerButton", "CDpRtSheet", "routerName",
     "okButton"},
    {"router sheet, broadband", "broadbandAreaButton", "menu186", "routerButton", "CBbRtSheet", "routerName",
     "okButton"},
    {"router sheet, access point", "accessPointAreaButton", "menu187", "routerButton", "CApRtSheet",
     "routerName", "okButton"},
    {"leased-line dialog", "dialupAreaButton", "menu185", "leasedLineButton", "CNetworkDlg", "userIdSend",
     "updateButton"},
    {"clock dialog", nullptr, "clockAction", nullptr, "clockDialog", "daytimeServer", "updateButton"},
};

class WindowBench : public ShellTest {
  protected:
    struct Round {
        double shownMs = 0, wholeMs = 0;
        std::size_t exchanges = 0;
    };

    Round round(const Window& w, int n) {
        Clock::time_point start, shown, done;
        const std::size_t before = commands().size();
        WhenShown opened(QString::fromLatin1(w.window), [&](QWidget* window) {
            shown = Clock::now();
            if (auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(w.edit)))
                edit->setText(QStringLiteral("bench-%1").arg(n));
            ClickIn(window, w.update);
        });
        if (w.areaButton) {
            answerWindow(
                w.opener,
                [&](QWidget* menu) {
                    start = Clock::now();
                    ClickIn(menu, w.button);
                    done = Clock::now();
                    ClickIn(menu, "backButton");
                },
                [&] { click(w.areaButton); });
        } else {
            start = Clock::now();
            triggerMenu(w.opener);
            done = Clock::now();
        }
        EXPECT_EQ(opened.count(), 1) << w.name;
        return {Ms(shown - start), Ms(done - start), commands().size() - before};
    }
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
    std::printf("\none exchange with the device (median of 31): %.2f ms\n", exchangeMs);
    std::printf("%-28s %12s %14s %10s %22s\n", "window (median)", "to shown ms", "with store ms", "exchanges",
                "less the exchanges ms");
    for (const Window& w : kWindows) {
        std::vector<double> toShown, whole;
        std::size_t exchanges = 0;
        for (int n = 0; n < rounds; ++n) {
            const Round r = round(w, n);
            toShown.push_back(r.shownMs);
            whole.push_back(r.wholeMs);
            exchanges = r.exchanges;
        }
        const double total = Median(whole);
        std::printf("%-28s %12.1f %14.1f %10zu %22.1f\n", w.name, Median(toShown), total, exchanges,
                    total - exchangeMs * static_cast<double>(exchanges));
    }
}

}  // namespace
}  // namespace kvx::testing
