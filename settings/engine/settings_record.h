// SettingsRecord: the image of every device setting the utility edits, and its two process-wide instances.
//
// deviceRecord holds the device's values as last read and is the reference for change detection; workRecord
// is what the pages show and edit. A window copies only the part it edits between the two (CopyPart), each
// part as a whole.
//
// Values are held as the device sends them: texts are CP932 bytes (convert with text_input.h for display and
// input), an address the device reports as "0.0.0.0" is held empty, a network mask is the decimal text of its
// prefix length. Switches and choices are 8-bit; counts and times are 16- or 32-bit as the area states. The
// width of a member is its width for change detection: a store compares the members as they are typed here.
//
// Adding an area: add a group struct for its fields to the part that owns them (or fill one of the
// placeholder parts) and give its load/store table (area_table.h) accessors to those members. Nothing else
// here changes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kvx::settings {

// One DHCP server of the router (dhcps[0] serves lan0, dhcps[1] lan1).
struct DhcpServer {
    std::uint8_t active = 0;  // switch
    std::string rangeStart;
    std::string rangeEnd;
    std::int32_t leaseTime = 0;  // hours
    std::string domainName;
    std::string dnsAddress;
    std::string defaultAddress;

    bool operator==(const DhcpServer&) const = default;
};

// Router, ether, wireless, DHCP servers, DNS and syslog: the router sheets of the three router modes.
struct RouterFields {
    std::string lan0Address;
    std::string lan0Mask;  // prefix length as decimal text
    std::string lan1Address;
    std::string lan1Mask;
    std::string routerName;
    std::string defaultGateway;
    std::uint8_t ipFilter = 0;      // switch
    std::uint8_t routerAction = 0;  // 0 bridge, 1 router
    std::uint8_t nat = 0;           // switch
    std::uint8_t masqActive = 0;    // switch (IP masquerade)
    std::string masqAddress;
    std::uint8_t switchMode = 0;  // 0 BOD, 1 connect/disconnect
    std::uint8_t beep = 0;        // switch
    std::uint8_t etherMode = 0;   // 0 auto, 1 100 half, 2 100 full, 3 10 half, 4 10 full
    std::string essId;
    std::uint8_t channel = 0;  // 1-14
    std::uint16_t rtsThreshold = 0;
    std::uint16_t fragmentThreshold = 0;
    std::uint8_t macFilter = 0;     // switch
    std::uint8_t wepActive = 0;     // switch
    std::int32_t wepKeyNumber = 0;  // 0-3, the key in use
    std::array<std::string, 4> wepKey;
    std::array<DhcpServer, 2> dhcps;
    std::uint8_t dnsForwarding = 0;  // switch
    std::array<std::string, 2> dnsServer;
    std::uint8_t syslogActive = 0;  // switches
    std::uint8_t syslogDebug = 0;
    std::uint8_t syslogInfo = 0;
    std::uint8_t syslogNotice = 0;
    std::string syslogAddress;
    std::int32_t syslogFacility = 0;

    bool operator==(const RouterFields&) const = default;
};

// The device clock as the clock dialog edits it. deviceDate ("YYYY/MM/DD Www") and deviceTime ("hh:mm:ss")
// are read for display only; they are never compared.
struct ClockFields {
    std::uint8_t daytimeAction = 0;  // 0 from the PC, 1 manual, 2 from a time server
    std::string daytimeServer;
    std::uint16_t daytimeInterval = 0;
    std::uint8_t daytimeUnit = 0;  // 0 minutes, 1 hours, 2 days
    std::string deviceDate;
    std::string deviceTime;

    bool operator==(const ClockFields&) const = default;
};

// The main part: the operating mode and every area not in the other three parts.
struct MainPart {
    std::uint8_t actionMode = 0;  // operating_modes.h
    RouterFields router;
    std::string adminPassword;
    ClockFields clock;

    bool operator==(const MainPart&) const = default;
};

// The digital-port part (ISDN ports, digital common, digital BOD); its areas add their groups here.
struct DigitalPart {
    bool operator==(const DigitalPart&) const = default;
};

// The analog-port part (TEL1-TEL3, analog common, short numbers); its areas add their groups here.
struct AnalogPart {
    bool operator==(const AnalogPart&) const = default;
};

// The incoming-call part (incoming-call rules, i-number); its areas add their groups here.
struct IncomingPart {
    bool operator==(const IncomingPart&) const = default;
};

struct SettingsRecord {
    MainPart main;
    DigitalPart digital;
    AnalogPart analog;
    IncomingPart incoming;

    bool operator==(const SettingsRecord&) const = default;
};

enum class RecordPart { kMain, kDigital, kAnalog, kIncoming };

// Copies one part of `from` into `to` as a whole.
void CopyPart(SettingsRecord& to, const SettingsRecord& from, RecordPart part);

// The two process-wide instances; they live for the whole run.
SettingsRecord& deviceRecord();
SettingsRecord& workRecord();

}  // namespace kvx::settings
