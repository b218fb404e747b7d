// The content of the SettingsRecord (settings/engine/settings_record.h): its four parts and the groups each
// area edits.
//
// Values are held as the device sends them: texts are CP932 bytes (convert with text_input.h for display and
// input), an address the device reports as "0.0.0.0" is held empty, a network mask is the decimal text of its
// prefix length. Switches and choices are 8-bit; counts and times are 16- or 32-bit as the area states; every
// number is held as the device reports it, beyond its width too (device_number.h), and a store compares the
// values as they are held.
//
// Adding an area: declare its group in a record header of its own (router_record.h is the pattern), hold the
// group in the part that owns it, and give the group a reach (RouterRecordIn) defined in record_parts.cpp.
// Adding a field touches only its area's record header (router_fields.h walks the rest of the chain).
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "settings/areas/analog_record.h"
#include "settings/areas/broadband_record.h"
#include "settings/areas/clock_record.h"
#include "settings/areas/incoming_record.h"
#include "settings/areas/mail_record.h"
#include "settings/areas/record_counts.h"
#include "settings/areas/rip_record.h"
#include "settings/areas/router_record.h"
#include "settings/areas/wan_record.h"
#include "settings/engine/device_number.h"
#include "settings/engine/settings_record.h"

namespace kvx::settings {

// Bandwidth on demand with BACP/BAP: the TA side's ("digital", in the digital part) and the dial-up router's
// ("lan", in the main part) have the same fields.
struct BodRecord {
    Number8 chanel = 0;       // channels at connection: 0 two, 1 one
    Number8 rcBod = 0;        // resource BOD: 0 none, 1 outgoing, 2 incoming, 3 both
    Number32 tputActive = 0;   // throughput BOD switch
    Number8 addEvaDir = 0;    // evaluation direction: 0 both, 1 sent, 2 received, 3 never
    Number8 delEvaDir = 0;
    Number8 addStandRate = 0;  // threshold in percent, 0-100
    Number8 delStandRate = 0;
    Number8 addEvaTime = 0;  // seconds, 1-255
    Number8 delEvaTime = 0;
    Number16 addMinTime = 0;  // minimum holding time in units of 5 s, 1-255
    Number16 delMinTime = 0;
    Number32 bacpActive = 0;    // BACP/BAP switch
    Number8 departChanel = 0;  // BACP answers as calling side: bit 0 add, bit 1 callback, bit 2 delete
    Number8 arriveChanel = 0;  // the same as answering side; a set bit answers automatically

    bool operator==(const BodRecord&) const = default;
};

// Limits of dial-up use; periods are 0 a day, 1 a week, 2 a month.
struct ConnRestRecord {
    Number32 charge = 0;  // yen
    Number8 chargePeriod = 0;
    Number16 time = 0;  // hours
    Number8 timePeriod = 0;
    Number16 count = 0;
    Number16 countMinutes = 0;
    Number8 clrHour = 0;
    Number8 clrMinute = 0;
    Number8 clrWeekday = 0;  // 0 Sunday to 6 Saturday
    Number8 clrMonthDay = 0;

    bool operator==(const ConnRestRecord&) const = default;
};

struct AutoConnectRecord {
    Number8 connect = 0;  // 0 manual, 1 automatic
    Number8 select = 0;   // 1-3 dial-up 1-3, 4 the LAN-type connection
    Number8 redial = 0;   // 0 no restriction, 1 restricted

    bool operator==(const AutoConnectRecord&) const = default;
};

// The main part: the operating mode and every area not in the other three parts.
struct MainPart {
    Number8 actionMode = 0;  // operating_modes.h
    RouterRecord router;
    std::string adminPassword;
    ClockRecord clock;
    BodRecord bodLan;
    ConnRestRecord connRest;
    AutoConnectRecord autoConnect;
    BroadbandRecord bband;
    std::array<DialupProfile, kDialupProfiles> dialup;
    RasRecord ras;
    LeasedLineRecord network;
    MailRecord mail;
    RipInterfaces rip;  // lan0, lan1, wan0

    bool operator==(const MainPart&) const = default;
};

// One ISDN digital port (DATA, USB or LAN).
struct DigitalPortRecord {
    std::string selfAddress;  // own number, sub-address after "*"
    Number32 arriveTransfer = 0;  // switch
    std::string transferAddress;
    Number32 iNumber = 0;  // 0 all numbers, 1 contract line, 2 additional 1, 3 additional 2
    Number32 globalArrive = 0;  // switch
    Number32 noSubaddress = 0;  // switch
    Number32 noticeNumber = 0;  // 0 none, 1 contract line, 2 own address, 3 as the network contract
    Number32 hlc = 0;           // high-layer compatibility code

    bool operator==(const DigitalPortRecord&) const = default;
};

// The digital-port part: digital common, the DATA, USB and LAN ports, the TA side's BOD.
struct DigitalPart {
    Number32 digArrive = 0;  // incoming priority: 0 DATA, 1 USB
    Number32 piafs = 0;      // 0 32k, 1 64k version 2.0, 2 64k version 2.1
    Number32 discTime = 0;   // minutes, 0-255
    Number32 usedPort = 0;   // leased-line port: 0 DATA, 1 USB
    Number32 digitalNetwork = 0;  // simple leased line: 0 not used, 1 calling, 2 answering
    std::array<DigitalPortRecord, 3> ports;  // DATA, USB, LAN
    BodRecord bod;

    bool operator==(const DigitalPart&) const = default;
};

struct SettingsRecord {
    MainPart main;
    DigitalPart digital;
    AnalogPart analog;
    IncomingPart incoming;

    bool operator==(const SettingsRecord&) const = default;
};

}  // namespace kvx::settings
