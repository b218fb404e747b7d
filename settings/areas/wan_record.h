// The WAN connections' groups of the settings record: the remote-access server with its four users and the
// leased line (the broadband uplink and the dial-up profiles have their own headers, broadband_record.h and
// dialup_record.h). Masks are prefix lengths as decimal text; switches and
// choices are 8-bit; times 16-bit (device_number.h: held as the device reports them).
#pragma once

#include <array>
#include <string>

#include "settings/engine/device_number.h"

namespace kvx::settings {

// The remote-access server and its users 1-4 (index 0-3).
struct RasRecord {
    Number8 rasActive = 0;
    Number8 rasCourse = 0;  // 0 lan0, 1 lan1
    Number8 rmtSel = 0;     // caller address: 0 given, 1 from the DHCP server
    std::string rmtAddr;
    Number8 mode = 0;
    Number8 protocol = 0;
    Number8 autoDisc = 0;
    Number16 discTime = 0;
    Number8 callback = 0;
    std::array<std::string, 4> userId;
    std::array<std::string, 4> password;
    std::array<Number8, 4> cbSel{};  // MS-CBCP callback
    std::array<std::string, 4> cbAddr;

    bool operator==(const RasRecord&) const = default;
};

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

constexpr int kRasUsers = 4;

}  // namespace kvx::settings
