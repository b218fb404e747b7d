// The digital part's own group of the settings record: digital common and the DATA, USB and LAN ports. Each
// member is declared once, here; the record's struct follows (record_group.h) and so do the Fields and their
// names (digital_fields.h), "digArrive", ... and "ports[n].<member>" as the tables and kvxctl name them. The
// digital part (record_parts.h) is this group and the TA side's BOD group (bod_record.h).
//
// Adding a field: add one line to the list below, in the record's order (see "Adding a field" in
// docs/settings-areas.md for the rest of the chain).
#pragma once

#include <string>

#include "settings/engine/device_number.h"
#include "settings/engine/record_group.h"
#include "settings/engine/settings_record.h"

namespace kvx::settings {

constexpr int kDigitalPortCount = 3;

// One ISDN digital port (DATA, USB or LAN).
#define KVX_DIGITAL_PORT_MEMBERS(VALUE, ARRAY, GROUPS)                                                    \
    VALUE(std::string, selfAddress) /* own number, sub-address after "*" */                               \
    VALUE(Number32, arriveTransfer) /* switch */                                                          \
    VALUE(std::string, transferAddress)                                                                   \
    VALUE(Number32, iNumber)      /* 0 all numbers, 1 contract line, 2 additional 1, 3 additional 2 */    \
    VALUE(Number32, globalArrive) /* switch */                                                            \
    VALUE(Number32, noSubaddress) /* switch */                                                            \
    VALUE(Number32, noticeNumber) /* 0 none, 1 contract line, 2 own address, 3 as the network contract */ \
    VALUE(Number32, hlc)          /* high-layer compatibility code */

KVX_RECORD_GROUP(DigitalPortRecord, KVX_DIGITAL_PORT_MEMBERS);

#define KVX_DIGITAL_MEMBERS(VALUE, ARRAY, GROUPS)                                                \
    VALUE(Number32, digArrive)      /* incoming priority: 0 DATA, 1 USB */                       \
    VALUE(Number32, piafs)          /* 0 32k, 1 64k version 2.0, 2 64k version 2.1 */            \
    VALUE(Number32, discTime)       /* minutes, 0-255 */                                         \
    VALUE(Number32, usedPort)       /* leased-line port: 0 DATA, 1 USB */                        \
    VALUE(Number32, digitalNetwork) /* simple leased line: 0 not used, 1 calling, 2 answering */ \
    GROUPS(DigitalPortRecord, DigitalPortFieldSet, ports, kDigitalPortCount) /* DATA, USB, LAN */

KVX_RECORD_GROUP(DigitalPortsRecord, KVX_DIGITAL_MEMBERS);

// The digital part's own group in a record (record_parts.cpp); code that reaches only its members includes
// this header, not the whole record, so a field added elsewhere does not rebuild it.
DigitalPortsRecord& DigitalPortsRecordIn(SettingsRecord& record);

}  // namespace kvx::settings
