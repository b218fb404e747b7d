// The analog-port part of the settings record: analog common, the telephone ports TEL1-TEL3 and the
// short-dial numbers. Each member is declared once, here; the record's struct follows (record_group.h) and so
// do the analog windows' Fields and their names (analog_fields.h): "delay" ..., "tel[n].selfAddress" ...,
// "shortNum[n]".
//
// Adding a field: add one line to the list below, in the record's order (see "Adding a field" in
// docs/settings-areas.md for the rest of the chain).
#pragma once

#include <string>

#include "settings/areas/record_counts.h"
#include "settings/engine/device_number.h"
#include "settings/engine/record_group.h"
#include "settings/engine/settings_record.h"

namespace kvx::settings {

// One analog telephone port (TEL1, TEL2 or TEL3).
#define KVX_ANALOG_PORT_MEMBERS(VALUE, ARRAY, GROUPS)                                                  \
    VALUE(std::string, selfAddress)                                                                    \
    VALUE(Number32, arriveTransfer) /* switch */                                                       \
    VALUE(std::string, transferAddress)                                                                \
    VALUE(Number32, talky) /* bit 0 announcement to the caller, bit 1 announcement at forwarding */    \
    VALUE(Number32, iNumber)                                                                           \
    VALUE(Number32, display) /* 0 none, 1 number display, 2 call-waiting display, 3 silent-ring fax */ \
    VALUE(Number32, globalArrive)                                                                      \
    VALUE(Number32, noSubaddress)                                                                      \
    VALUE(Number32, noticeNumber)                                                                      \
    VALUE(Number32, callWaiting) /* 0 not used, 1 network, 2 emulated */                               \
    VALUE(Number32, dialTime)    /* seconds, 3-15 */                                                   \
    VALUE(Number32, portMode)    /* 0 voice, 1 3.1 kHz audio */                                        \
    VALUE(Number32, ringSound)   /* 0-2 */                                                             \
    VALUE(Number32, selSignal)   /* 0 push-button, 1 10 pps, 2 20 pps */                               \
    VALUE(Number32, discSignal)  /* switch */                                                          \
    VALUE(Number32, hlc)

KVX_RECORD_GROUP(AnalogPortRecord, KVX_ANALOG_PORT_MEMBERS);

#define KVX_ANALOG_MEMBERS(VALUE, ARRAY, GROUPS)                                             \
    VALUE(Number32, delay)                               /* 0-9 */                           \
    VALUE(Number32, ringFreq)                            /* hertz, 16-30 */                  \
    VALUE(Number32, ringService)                         /* 0 network service, 1 emulated */ \
    VALUE(Number32, ringSelect)                          /* 0-2 */                           \
    VALUE(Number32, trouble)                             /* 0 network service, 1 emulated */ \
    GROUPS(AnalogPortRecord, AnalogPortFieldSet, tel, 3) /* TEL1-TEL3 */                     \
    ARRAY(std::string, shortNum, kShortNumbers)

KVX_RECORD_GROUP(AnalogPart, KVX_ANALOG_MEMBERS);

// The analog part of a record (record_parts.cpp); code that reaches only the analog members includes this
// header, not the whole record, so a field added elsewhere does not rebuild it.
AnalogPart& AnalogPartIn(SettingsRecord& record);

}  // namespace kvx::settings
