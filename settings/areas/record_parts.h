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

#include "settings/areas/auto_connect_record.h"
#include "settings/areas/bod_record.h"
#include "settings/areas/broadband_record.h"
#include "settings/areas/clock_record.h"
#include "settings/areas/conn_rest_record.h"
#include "settings/areas/dialup_record.h"
#include "settings/areas/digital_record.h"
#include "settings/areas/leased_line_record.h"
#include "settings/areas/mail_record.h"
#include "settings/areas/ras_record.h"
#include "settings/areas/record_counts.h"
#include "settings/areas/router_record.h"
#include "settings/engine/device_number.h"
#include "settings/engine/settings_record.h"

namespace kvx::settings {

// RIP on one interface (rip[0] lan0, rip[1] lan1, rip[2] wan0).
struct RipInterface {
    Number8 control = 0;   // 0 disabled, 1 RIP, 2 RIP2, 3 RIP2 compatible with RIP, 4 static
    Number8 security = 0;  // switch: RIP2 authentication
    std::string key;            // 16

    bool operator==(const RipInterface&) const = default;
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
    std::array<RipInterface, 3> rip;

    bool operator==(const MainPart&) const = default;
};

// The digital-port part: its own group (digital common, the DATA, USB and LAN ports: digital_record.h) and
// the TA side's BOD (bod_record.h).
struct DigitalPart : DigitalPortsRecord {
    BodRecord bod;

    bool operator==(const DigitalPart&) const = default;
};

// One analog telephone port (TEL1, TEL2 or TEL3).
struct AnalogPortRecord {
    std::string selfAddress;
    Number32 arriveTransfer = 0;  // switch
    std::string transferAddress;
    Number32 talky = 0;  // bit 0 announcement to the caller, bit 1 announcement at forwarding
    Number32 iNumber = 0;
    Number32 display = 0;  // 0 none, 1 number display, 2 call-waiting display, 3 silent-ring fax
    Number32 globalArrive = 0;
    Number32 noSubaddress = 0;
    Number32 noticeNumber = 0;
    Number32 callWaiting = 0;  // 0 not used, 1 network, 2 emulated
    Number32 dialTime = 0;     // seconds, 3-15
    Number32 portMode = 0;     // 0 voice, 1 3.1 kHz audio
    Number32 ringSound = 0;    // 0-2
    Number32 selSignal = 0;    // 0 push-button, 1 10 pps, 2 20 pps
    Number32 discSignal = 0;   // switch
    Number32 hlc = 0;

    bool operator==(const AnalogPortRecord&) const = default;
};

// The analog-port part: analog common, TEL1-TEL3, the short-dial numbers.
struct AnalogPart {
    Number32 delay = 0;        // 0-9
    Number32 ringFreq = 0;     // hertz, 16-30
    Number32 ringService = 0;  // 0 network service, 1 emulated
    Number32 ringSelect = 0;   // 0-2
    Number32 trouble = 0;      // 0 network service, 1 emulated
    std::array<AnalogPortRecord, 3> tel;
    std::array<std::string, kShortNumbers> shortNum;

    bool operator==(const AnalogPart&) const = default;
};

// An incoming-call rule (record_counts.h).
using ArriveRule = std::array<Number32, kRuleValues>;

// The incoming-call part. The rules of the registered numbers are held column-wise: arriveRule[v][n] is
// value v of entry n.
struct IncomingPart {
    ArriveRule arriveDefault{};
    ArriveRule arriveNoId{};
    std::array<std::string, kArriveEntries> arriveNumber;
    std::array<std::array<Number32, kArriveEntries>, kRuleValues> arriveRule{};
    Number32 iNumberActive = 0;

    bool operator==(const IncomingPart&) const = default;
};

struct SettingsRecord {
    MainPart main;
    DigitalPart digital;
    AnalogPart analog;
    IncomingPart incoming;

    bool operator==(const SettingsRecord&) const = default;
};

}  // namespace kvx::settings
