// The WAN connections' groups of the settings record: the four dial-up profiles (1-3 terminal-type, 4 the
// LAN-type connection), the remote-access server with its four users, and the leased line (the broadband
// uplink has its own header, broadband_record.h). Masks are prefix lengths as decimal text; switches and
// choices are 8-bit; times 16-bit (device_number.h: held as the device reports them).
#pragma once

#include <array>
#include <string>

#include "settings/engine/device_number.h"

namespace kvx::settings {

// One dial-up profile. The incoming account and the remote network belong to the LAN-type profile (4); the
// flat-rate service and access points 2 and 3 to the terminal-type profiles (1-3).
struct DialupProfile {
    Number8 flets = 0;
    std::string providerName;
    std::array<std::string, 3> dialNumber;
    std::string userId;  // the account sent when calling
    std::string password;
    std::string userIdRecv;  // the account expected from the caller
    std::string passwordRecv;
    std::string remoteAddress;
    std::string remoteMask;
    Number8 routeInterface = 0;  // 0 lan1, 1 wan0, 2 lan0
    std::string gateway;
    Number8 mode = 0;      // 0 64k, 1 128k
    Number8 protocol = 0;  // 0 automatic, 1 PAP, 2 CHAP, 3 none
    Number8 autoDisc = 0;
    Number16 discTime = 0;  // seconds
    Number8 connRest = 0;
    std::string address;
    Number8 callback = 0;
    Number8 dnsSelect = 0;  // 0 given here, 1 automatic
    std::string dns0;
    std::string dns1;

    bool operator==(const DialupProfile&) const = default;
};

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

// dialup[p - 1] is profile p.
constexpr int kDialupProfiles = 4;
constexpr int kLanTypeProfile = 4;
constexpr int kRasUsers = 4;

}  // namespace kvx::settings
