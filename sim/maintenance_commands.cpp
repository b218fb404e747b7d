/*
 * Carries out the restart, date and time commands on the shared DeviceState and the device clock.
 * Both restarts answer with Kind::Restart and leave it to the console to end or reset the session.
 * date and time turn the clock setter's success into an empty answer, and its failure into a
 * rejection.
 */
#include "sim/maintenance_commands.h"

#include "sim/device_clock.h"

namespace kvx::sim {
namespace {

CommandResult restarting() { return {CommandResult::Kind::Restart, "\r\nRestart OK"}; }

CommandResult setOrReject(bool accepted) {
    return accepted ? CommandResult::answer() : CommandResult::rejected();
}

}  // namespace

CommandResult restartAllCommand(DeviceState& device, std::string_view) {
    // restart all first copies the factory values into the working settings, so the commit below
    // stores the factory values.
    device.restore(device.factory());
    // A commit makes the factory memory the one kept (and saved to the state file).
    device.commit();
    return restarting();
}

CommandResult restartPartCommand(DeviceState& device, std::string_view) {
    // Only the working changes are dropped, back to the last commit, and nothing is committed.
    device.revert();
    return restarting();
}

CommandResult setDateCommand(DeviceState&, std::string_view date) { return setOrReject(setDeviceDate(date)); }

CommandResult setTimeCommand(DeviceState&, std::string_view time) { return setOrReject(setDeviceTime(time)); }

CommandResult showDateCommand(DeviceState&, std::string_view) {
    return CommandResult::answer("DATE: " + deviceDateText() + "\r\n");
}

CommandResult showTimeCommand(DeviceState&, std::string_view) {
    return CommandResult::answer("TIME: " + deviceTimeText() + "\r\n");
}

}  // namespace kvx::sim
