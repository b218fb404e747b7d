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
#include "settings/areas/auto_connect_record.h"
#include "settings/areas/bod_record.h"
#include "settings/areas/broadband_record.h"
#include "settings/areas/clock_record.h"
#include "settings/areas/conn_rest_record.h"
#include "settings/areas/dialup_record.h"
#include "settings/areas/digital_record.h"
#include "settings/areas/incoming_record.h"
#include "settings/areas/leased_line_record.h"
#include "settings/areas/mail_record.h"
#include "settings/areas/ras_record.h"
#include "settings/areas/record_counts.h"
#include "settings/areas/rip_record.h"
#include "settings/areas/router_record.h"
#include "settings/engine/device_number.h"
#include "settings/engine/settings_record.h"

namespace kvx::settings {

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

// The digital-port part: its own group (digital common, the DATA, USB and LAN ports: digital_record.h) and
// the TA side's BOD (bod_record.h).
struct DigitalPart : DigitalPortsRecord {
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
