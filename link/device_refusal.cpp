#include "link/device_refusal.h"

#include "link/expect_code.h"
#include "link/link.h"

namespace kvx::link {

bool RefusedByDevice(int result, std::string_view reply) {
    if (result == kResultDeviceError) return true;
    for (std::size_t at = reply.find(kErrorWordCp932); at != std::string_view::npos;
         at = reply.find(kErrorWordCp932, at + 1))
        if (at == 0 || reply[at - 1] == '\n' || reply[at - 1] == '\r') return true;
    return false;
}

}  // namespace kvx::link
