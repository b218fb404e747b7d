/*
 * Runs the backup start-up and transfers against a SimDevice built in the fixture's temporary
 * directory, and records what they report. startDevice builds the device and reads its
 * saveinfo.dat into config; connect and transfer then share that config, the one link and the
 * progress callback. That callback appends (position, text) pairs under the mutex, which
 * reports(), logTexts() and clearReports() also lock. startDevice must run first, since portChoice
 * and commandsStartingWith dereference device.
 */
#include "tests/backup/sim_device_fixture.h"

namespace kvx::backup::testing {

std::string ViaName(const ::testing::TestParamInfo<Via>& info) { return kvx::testing::TransportName(info.param); }

void SimDeviceFixture::startDevice(Via chosen, const SaveInfo& chosenSpec, const ItemTable& items,
                                   std::vector<std::string> simArgs) {
    saveInfo = chosenSpec;
    device.reset();
    device.emplace(dir.path(), chosen, saveInfo, items, simArgs);
    // The configuration is read back from the file the device wrote, so it reflects chosenSpec.
    config = LoadBackupConfig(device->configPath());
}

PortChoice SimDeviceFixture::portChoice() const {
    PortChoice port;
    // Both the serial path and the LAN address are filled in; the lan flag decides which one the
    // start-up uses.
    port.lan = device->via() == Via::Lan;
    port.fixedPort = device->sim().serialPath();
    port.address = device->sim().lanAddress();
    port.settle = std::chrono::milliseconds(0);
    return port;
}

StartupOutcome SimDeviceFixture::connect() {
    const StartupOutcome outcome = RunBackupStartup(link, config, portChoice(), progress);
    return outcome;
}

void SimDeviceFixture::startConnected(Via chosen, const SaveInfo& chosenSpec, const ItemTable& items,
                                      std::vector<std::string> simArgs) {
    startDevice(chosen, chosenSpec, items, std::move(simArgs));
    const StartupOutcome outcome = connect();
    ASSERT_TRUE(outcome.connected) << outcome.message;
    // Start-up lines are dropped, so a test sees only what follows.
    clearReports();
}

TransferOutcome SimDeviceFixture::transfer(Direction direction, const std::filesystem::path& path,
                                           unsigned timeoutMs) {
    TransferContext context{link, config, table, progress};
    context.exchangeTimeoutMs = timeoutMs;
    return RunTransfer(context, direction, path,
                       [this](const std::string& text) { statuses.push_back(text); });
}

std::vector<std::string> SimDeviceFixture::logTexts() const {
    std::vector<std::string> texts;
    for (const auto& [position, text] : reports()) texts.push_back(text);
    return texts;
}

std::vector<std::pair<int, std::string>> SimDeviceFixture::reports() const {
    // Returns a copy taken under the same mutex that Progress locks while appending.
    std::lock_guard lock(mutex);
    return recorded;
}

void SimDeviceFixture::clearReports() {
    std::lock_guard lock(mutex);
    recorded.clear();
}

std::vector<std::string> SimDeviceFixture::commandsStartingWith(
    const std::vector<std::string>& prefixes) const {
    return device->commandsStartingWith(prefixes);
}

}  // namespace kvx::backup::testing
