#include "link/device_refusal.h"

#include "link/expect_code.h"
#include "link/link.h"

namespace kvx::link {

bool AnswerHoldsData(std::string_view command) {
    return command.starts_with("show ") || command.starts_with("getdata ");
}

bool RefusedByDevice(int result, std::string_view reply) {
    if (result == kResultDeviceError) return true;
    // The echo line is the user's command, whatever it holds.
    const std::size_t echoEnd = reply.find('\n');
    const std::string_view answer = echoEnd == std::string_view::npos ? reply : reply.substr(echoEnd + 1);
    return answer.find(kErrorWordCp932) != std::string_view::npos;
}

}  // namespace kvx::link
