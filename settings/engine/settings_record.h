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
#include <cstddef>
#include <cstdint>
#include <string>

#include "settings/engine/wan_groups.h"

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

// Bandwidth on demand with BACP/BAP: the TA side's ("digital", in the digital part) and the dial-up router's
// ("lan", in the main part) have the same fields.
struct BodFields {
    std::uint8_t chanel = 0;       // channels at connection: 0 two, 1 one
    std::uint8_t rcBod = 0;        // resource BOD: 0 none, 1 outgoing, 2 incoming, 3 both
    std::int32_t tputActive = 0;   // throughput BOD switch
    std::uint8_t addEvaDir = 0;    // evaluation direction: 0 both, 1 sent, 2 received, 3 never
    std::uint8_t delEvaDir = 0;
    std::uint8_t addStandRate = 0;  // threshold in percent, 0-100
    std::uint8_t delStandRate = 0;
    std::uint8_t addEvaTime = 0;  // seconds, 1-255
    std::uint8_t delEvaTime = 0;
    std::uint16_t addMinTime = 0;  // minimum holding time in units of 5 s, 1-255
    std::uint16_t delMinTime = 0;
    std::int32_t bacpActive = 0;    // BACP/BAP switch
    std::uint8_t departChanel = 0;  // BACP answers as calling side: bit 0 add, bit 1 callback, bit 2 delete
    std::uint8_t arriveChanel = 0;  // the same as answering side; a set bit answers automatically

    bool operator==(const BodFields&) const = default;
};

// Limits of dial-up use; periods are 0 a day, 1 a week, 2 a month.
struct ConnRestFields {
    std::int32_t charge = 0;  // yen
    std::uint8_t chargePeriod = 0;
    std::uint16_t time = 0;  // hours
    std::uint8_t timePeriod = 0;
    std::uint16_t count = 0;
    std::uint16_t countMinutes = 0;
    std::uint8_t clrHour = 0;
    std::uint8_t clrMinute = 0;
    std::uint8_t clrWeekday = 0;  // 0 Sunday to 6 Saturday
    std::uint8_t clrMonthDay = 0;

    bool operator==(const ConnRestFields&) const = default;
};

struct AutoConnectFields {
    std::uint8_t connect = 0;  // 0 manual, 1 automatic
    std::uint8_t select = 0;   // 1-3 dial-up 1-3, 4 the LAN-type connection
    std::uint8_t redial = 0;   // 0 no restriction, 1 restricted

    bool operator==(const AutoConnectFields&) const = default;
};

// One POP3 account of the mail-arrival check.
struct MailAccount {
    std::string acount;    // the account's display name (64)
    std::string userId;    // mailbox name (64)
    std::string password;  // 32
    std::string server;    // POP3 server name (64)
    std::uint8_t apop = 0;  // switch: APOP authentication

    bool operator==(const MailAccount&) const = default;
};

// The mail-arrival check: the interval at which up to four mailboxes are polled.
struct MailFields {
    std::uint16_t interval = 0;  // 0-999
    std::uint8_t unit = 0;       // 0 minutes, 1 hours, 2 days
    std::uint8_t active = 0;     // switch
    std::array<MailAccount, 4> accounts;

    bool operator==(const MailFields&) const = default;
};

// RIP on one interface (rip[0] lan0, rip[1] lan1, rip[2] wan0).
struct RipInterface {
    std::uint8_t control = 0;   // 0 disabled, 1 RIP, 2 RIP2, 3 RIP2 compatible with RIP, 4 static
    std::uint8_t security = 0;  // switch: RIP2 authentication
    std::string key;            // 16

    bool operator==(const RipInterface&) const = default;
};

// The main part: the operating mode and every area not in the other three parts.
struct MainPart {
    std::uint8_t actionMode = 0;  // operating_modes.h
    RouterFields router;
    std::string adminPassword;
    ClockFields clock;
    BodFields bodLan;
    ConnRestFields connRest;
    AutoConnectFields autoConnect;
    BroadbandFields bband;
    std::array<DialupProfile, kDialupProfiles> dialup;
    RasFields ras;
    LeasedLineFields network;
    MailFields mail;
    std::array<RipInterface, 3> rip;

    bool operator==(const MainPart&) const = default;
};

// One ISDN digital port (DATA, USB or LAN).
struct DigitalPortFields {
    std::string selfAddress;  // own number, sub-address after "*"
    std::int32_t arriveTransfer = 0;  // switch
    std::string transferAddress;
    std::int32_t iNumber = 0;  // 0 all numbers, 1 contract line, 2 additional 1, 3 additional 2
    std::int32_t globalArrive = 0;  // switch
    std::int32_t noSubaddress = 0;  // switch
    std::int32_t noticeNumber = 0;  // 0 none, 1 contract line, 2 own address, 3 as the network contract
    std::int32_t hlc = 0;           // high-layer compatibility code

    bool operator==(const DigitalPortFields&) const = default;
};

// The digital-port part: digital common, the DATA, USB and LAN ports, the TA side's BOD.
struct DigitalPart {
    std::int32_t digArrive = 0;  // incoming priority: 0 DATA, 1 USB
    std::int32_t piafs = 0;      // 0 32k, 1 64k version 2.0, 2 64k version 2.1
    std::int32_t discTime = 0;   // minutes, 0-255
    std::int32_t usedPort = 0;   // leased-line port: 0 DATA, 1 USB
    std::int32_t digitalNetwork = 0;  // simple leased line: 0 not used, 1 calling, 2 answering
    std::array<DigitalPortFields, 3> ports;  // DATA, USB, LAN
    BodFields bod;

    bool operator==(const DigitalPart&) const = default;
};

// One analog telephone port (TEL1, TEL2 or TEL3).
struct AnalogPortFields {
    std::string selfAddress;
    std::int32_t arriveTransfer = 0;  // switch
    std::string transferAddress;
    std::int32_t talky = 0;  // bit 0 announcement to the caller, bit 1 announcement at forwarding
    std::int32_t iNumber = 0;
    std::int32_t display = 0;  // 0 none, 1 number display, 2 call-waiting display, 3 silent-ring fax
    std::int32_t globalArrive = 0;
    std::int32_t noSubaddress = 0;
    std::int32_t noticeNumber = 0;
    std::int32_t callWaiting = 0;  // 0 not used, 1 network, 2 emulated
    std::int32_t dialTime = 0;     // seconds, 3-15
    std::int32_t portMode = 0;     // 0 voice, 1 3.1 kHz audio
    std::int32_t ringSound = 0;    // 0-2
    std::int32_t selSignal = 0;    // 0 push-button, 1 10 pps, 2 20 pps
    std::int32_t discSignal = 0;   // switch
    std::int32_t hlc = 0;

    bool operator==(const AnalogPortFields&) const = default;
};

constexpr std::size_t kShortNumbers = 20;

// The analog-port part: analog common, TEL1-TEL3, the short-dial numbers.
struct AnalogPart {
    std::int32_t delay = 0;        // 0-9
    std::int32_t ringFreq = 0;     // hertz, 16-30
    std::int32_t ringService = 0;  // 0 network service, 1 emulated
    std::int32_t ringSelect = 0;   // 0-2
    std::int32_t trouble = 0;      // 0 network service, 1 emulated
    std::array<AnalogPortFields, 3> tel;
    std::array<std::string, kShortNumbers> shortNum;

    bool operator==(const AnalogPart&) const = default;
};

// An incoming-call rule: the answering precedence of TEL1, TEL2, TEL3, DATA, USB and LAN (0 precede,
// 1 normal, 2 delay, 3 reject) and the emulated ring pattern (0-2), in this order.
constexpr std::size_t kRuleValues = 7;
using ArriveRule = std::array<std::int32_t, kRuleValues>;

constexpr std::size_t kArriveEntries = 20;

// The incoming-call part. The rules of the registered numbers are held column-wise: arriveRule[v][n] is
// value v of entry n.
struct IncomingPart {
    ArriveRule arriveDefault{};
    ArriveRule arriveNoId{};
    std::array<std::string, kArriveEntries> arriveNumber;
    std::array<std::array<std::int32_t, kArriveEntries>, kRuleValues> arriveRule{};
    std::int32_t iNumberActive = 0;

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
