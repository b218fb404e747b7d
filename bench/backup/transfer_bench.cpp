// Save and restore of a whole device (128 groups x 64 items) against the simulated device, over a
// pseudo-terminal and over loopback telnet, and the peak resident size of a 128 x 1024-item restore.
//
// Counters: "per_exchange" is the mean time of one getdata (save) or putdata (restore) exchange;
// "median_exchange_us" the median over the groups of (group time / exchanges in the group); "peak_rss_MB" the
// process's peak resident size (getrusage) after the run. The archives are generated line by line on disk, so
// the benchmark itself never holds a whole archive in memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "backup/backup_startup.h"
#include "backup/transfer.h"
#include "sim_process.h"
#include "tests/backup/backup_test_support.h"
#include "tests/support/via.h"

namespace {

using namespace kvx::backup;
using Clock = std::chrono::steady_clock;
using kvx::testing::Via;

class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kvx-backup-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// A simulator with groups of `items` items each and a link connected to it by the backup start-up.
struct Device {
    Device(Via via, int groups, int items) {
        saveInfo.counts.assign(static_cast<std::size_t>(groups), items);
        saveInfo.retry = 1;
        const auto configPath = testing::WriteConfig(dir.path(), saveInfo);
        sim = std::make_unique<kvx::testing::SimProcess>(std::vector<std::string>{
            "--layout", configPath.string(), via == Via::Serial ? "--no-telnet" : "--no-serial"});
        config = LoadBackupConfig(configPath);
        port.lan = via == Via::Lan;
        port.fixedPort = sim->serialPath();
        port.address = sim->lanAddress();
        port.settle = std::chrono::milliseconds(0);
    }
    void connect() {
        if (!RunBackupStartup(link, config, port, {}).connected) throw std::runtime_error("no connection");
    }
    // An archive of this layout, written line by line.
    std::filesystem::path writeArchive() const {
        const auto path = dir.path() / "restore.sav";
        std::ofstream file(path, std::ios::binary);
        file << testing::TitleOf(saveInfo) << "\r\n";
        for (std::size_t g = 0; g < saveInfo.counts.size(); ++g) {
            const ItemTable group = testing::SampleItems({saveInfo.counts[g]}, static_cast<int>(g));
            for (const auto& item : group.groups[0]) file << item << "\r\n";
        }
        return path;
    }

    ScratchDir dir;
    testing::SaveInfo saveInfo;
    BackupConfig config;
    PortChoice port;
    std::unique_ptr<kvx::testing::SimProcess> sim;
    kvx::link::Link link;
};

// Times one transfer; per-group durations go to `groupTimes`.
bool RunTimed(Device& device, Direction direction, const std::filesystem::path& path,
              std::vector<double>& groupTimes) {
    ItemTable table;
    auto last = Clock::now();
    TransferContext context{device.link, device.config, table, [&](int position, std::string_view) {
                                const auto now = Clock::now();
                                if (position > 0 && position <= device.config.num)
                                    groupTimes.push_back(std::chrono::duration<double>(now - last).count());
                                last = now;
                            }};
    return direction == Direction::Save ? SaveArchive(context, path) : RestoreArchive(context, path);
}

void Report(benchmark::State& state, std::vector<double> groupTimes, double exchangesPerGroup,
            double exchanges) {
    if (!groupTimes.empty()) {
        std::nth_element(groupTimes.begin(), groupTimes.begin() + groupTimes.size() / 2, groupTimes.end());
        state.counters["median_exchange_us"] = groupTimes[groupTimes.size() / 2] / exchangesPerGroup * 1e6;
    }
    state.counters["exchanges"] = exchanges;
    state.counters["per_exchange"] = benchmark::Counter(
        exchanges, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Save(benchmark::State& state, Via via) {
    Device device(via, 128, 64);
    device.connect();
    std::vector<double> groupTimes;
    for (auto _ : state)
        if (!RunTimed(device, Direction::Save, device.dir.path() / "saved.sav", groupTimes))
            state.SkipWithError("save failed");
    Report(state, groupTimes, 1, 128);
}

void Restore(benchmark::State& state, Via via, int items) {
    Device device(via, 128, items);
    const auto archive = device.writeArchive();
    std::vector<double> groupTimes;
    for (auto _ : state) {
        state.PauseTiming();
        device.link.SerialClose();
        device.link.TelnetClose();
        device.connect();  // the previous restore made the device restart
        state.ResumeTiming();
        if (!RunTimed(device, Direction::Restore, archive, groupTimes)) state.SkipWithError("restore failed");
    }
    Report(state, groupTimes, items, 128.0 * items + 1);
}

void BM_SaveSerial(benchmark::State& state) { Save(state, Via::Serial); }
void BM_SaveTelnet(benchmark::State& state) { Save(state, Via::Lan); }
void BM_RestoreSerial(benchmark::State& state) { Restore(state, Via::Serial, 64); }
void BM_RestoreTelnet(benchmark::State& state) { Restore(state, Via::Lan, 64); }
void BM_RestoreTelnet1024Items(benchmark::State& state) { Restore(state, Via::Lan, 1024); }

BENCHMARK(BM_SaveSerial)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SaveTelnet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_RestoreSerial)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_RestoreTelnet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_RestoreTelnet1024Items)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
