// kvxctl config show of every area of an operating mode against the simulated device over loopback telnet.
//
// BM_ConfigShow runs the whole subcommand in-process on its own link, as the executable does: login, the
// settings utility's start-up, every area's loads, the logout. BM_ConfigLoads keeps one session open and
// repeats only the areas' loads. The counters come from the device's command log:
//   exchanges      units the device received per run (each command line; for a whole run also the login's
//                  lines and telnet option commands), or the loads' show commands alone
//   s/exchange     time per run divided by those: the device's own answer time, which the simulator keeps
//                  near zero, plus what the link adds (the figure the link must keep under 1 ms)
#include <benchmark/benchmark.h>

#include <sstream>

#include "cli/config_areas.h"
#include "cli/config_commands.h"
#include "cli/settings_session.h"
#include "settings/engine/settings_record.h"
#include "sim_process.h"

namespace {

using kvx::testing::SimProcess;

const char* const kModeKeywords[] = {"ta", "dialup", "bband", "access"};

// A device in `mode` (its factory mode is bband; the others are selected and saved first).
std::unique_ptr<SimProcess> DeviceIn(int mode) {
    auto sim = std::make_unique<SimProcess>(std::vector<std::string>{"--no-serial"});
    if (mode != 2) {
        kvx::link::Link link;
        std::ostringstream ignored;
        kvx::cli::ConnectionArgs connection;
        connection.lan = sim->lanAddress();
        kvx::cli::ConfigArgs args;
        args.assignments = {std::string("mode=") + kModeKeywords[mode]};
        if (kvx::cli::RunConfigSet(link, connection, args, ignored, ignored) != 0)
            throw std::runtime_error("mode not set");
    }
    return sim;
}

void SetCounters(benchmark::State& state, const SimProcess& sim, std::size_t before) {
    const double exchanges =
        static_cast<double>(sim.receivedCommands().size() - before) / static_cast<double>(state.iterations());
    state.counters["exchanges"] = exchanges;
    state.counters["s/exchange"] = benchmark::Counter(
        exchanges, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ConfigShow(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const auto sim = DeviceIn(mode);
    kvx::cli::ConnectionArgs connection;
    connection.lan = sim->lanAddress();
    const kvx::cli::ConfigArgs args;
    const std::size_t before = sim->receivedCommands().size();
    for (auto _ : state) {
        kvx::link::Link link;
        std::ostringstream out, err;
        if (kvx::cli::RunConfigShow(link, connection, args, out, err) != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
    }
    SetCounters(state, *sim, before);
    state.SetLabel(kModeKeywords[mode]);
}

void BM_ConfigLoads(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const auto sim = DeviceIn(mode);
    kvx::cli::ConnectionArgs connection;
    connection.lan = sim->lanAddress();
    std::string error;
    const auto plan = kvx::cli::MakeSettingsPlan(connection, error);
    kvx::link::Link link;
    std::ostringstream err;
    if (!plan || !kvx::cli::StartSettingsSession(link, *plan, err)) {
        state.SkipWithError("no session");
        return;
    }
    const auto areas = kvx::cli::SelectAreas({}, mode, err);
    std::vector<kvx::cli::AreaView> views;
    for (const auto* area : *areas) views.emplace_back(*area, mode, 0);
    const std::size_t before = sim->receivedCommands().size();
    for (auto _ : state) {
        kvx::cli::TracingExchange exchange(link, false);
        if (!kvx::cli::LoadAreas(views, mode, exchange, err)) {
            state.SkipWithError("load failed");
            break;
        }
    }
    SetCounters(state, *sim, before);
    state.SetLabel(kModeKeywords[mode]);
    kvx::settings::RunState clean;
    kvx::cli::EndSettingsSession(link, clean, mode, kvx::settings::ExitReason::None, err);
}

BENCHMARK(BM_ConfigShow)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ConfigLoads)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
