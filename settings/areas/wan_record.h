// The WAN connections' groups of the settings record: the leased line (the broadband uplink, the dial-up
// profiles and the remote-access server have their own headers, broadband_record.h, dialup_record.h and
// ras_record.h). Masks are prefix lengths as decimal text; switches and
// choices are 8-bit; times 16-bit (device_number.h: held as the device reports them).
#pragma once

#include <array>
#include <string>

#include "settings/engine/device_number.h"

namespace kvx::settings {

struct LeasedLineRecord {
    std::string address;
    std::string mask;
    std::string remoteAddr;
    std::string userIdSend;
    std::string passwordSend;
    std::string userIdRecv;
    std::string passwordRecv;
    Number8 routeInterface = 0;
    std::string gateway;
    std::string dns0;
    std::string dns1;

    bool operator==(const LeasedLineRecord&) const = default;
};

}  // namespace kvx::settings
