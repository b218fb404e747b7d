// Round trip of a short show command against the simulated device, over a pseudo-terminal and over loopback
// telnet. The waiting side wakes on the terminator, so a round trip costs the device's answer time plus a
// few tens of microseconds of link work, not a polling period.
#include <benchmark/benchmark.h>

#include <memory>

#include "link/connection_setup.h"
#include "link/link.h"
#include "sim_process.h"

namespace {

using kvx::link::Link;

struct Connected {
    std::unique_ptr<kvx::testing::SimProcess> sim;
    std::unique_ptr<Link> link;
};

Connected OverSerial() {
    Connected c{std::make_unique<kvx::testing::SimProcess>(std::vector<std::string>{"--no-telnet"}),
                std::make_unique<Link>()};
    c.link->setRetryCount(1);
    if (c.link->SerialOpen(c.sim->serialPath()) != 1 ||
        c.link->SerialSendWait("ATT1\r", 3000, kvx::link::kSerialPrompt) != 1)
        throw std::runtime_error("no serial console");
    return c;
}

Connected OverTelnet() {
    Connected c{std::make_unique<kvx::testing::SimProcess>(std::vector<std::string>{"--no-serial"}),
                std::make_unique<Link>()};
    c.link->setRetryCount(1);
    c.link->setUsesTelnet(true);
    c.link->loginSettings().deviceName = "KVX-907";
    if (c.link->WaitForLogin(c.sim->lanAddress()) != 1) throw std::runtime_error("no telnet login");
    return c;
}

void RoundTrip(benchmark::State& state, Connected (*connect)()) {
    Connected c = connect();
    for (auto _ : state) {
        if (c.link->SendCommand("show version\r", 3000, kvx::link::kExpectPrompt) != 1) {
            state.SkipWithError("exchange failed");
            break;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_ShowVersionSerial(benchmark::State& state) { RoundTrip(state, OverSerial); }
void BM_ShowVersionTelnet(benchmark::State& state) { RoundTrip(state, OverTelnet); }

BENCHMARK(BM_ShowVersionSerial)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ShowVersionTelnet)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
