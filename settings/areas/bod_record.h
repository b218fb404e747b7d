// The bandwidth-on-demand group of the settings record (BOD with BACP/BAP), held twice with the same members:
// the TA side's in the digital part (its fields named "bod.<member>") and the dial-up router's in the main
// part ("bodLan.<member>"). Each member is declared once, here; the record's struct follows (record_group.h)
// and so do both groups' Fields and their names (digital_fields.h).
//
// Adding a field: add one line to the list below, in the record's order (see "Adding a field" in
// docs/settings-areas.md for the rest of the chain); both groups gain it.
#pragma once

#include "settings/engine/device_number.h"
#include "settings/engine/record_group.h"
#include "settings/engine/settings_record.h"

namespace kvx::settings {

#define KVX_BOD_MEMBERS(VALUE, ARRAY, GROUPS)                                                        \
    VALUE(Number8, chanel)      /* channels at connection: 0 two, 1 one */                           \
    VALUE(Number8, rcBod)       /* resource BOD: 0 none, 1 outgoing, 2 incoming, 3 both */           \
    VALUE(Number32, tputActive) /* throughput BOD switch */                                          \
    VALUE(Number8, addEvaDir)   /* evaluation direction: 0 both, 1 sent, 2 received, 3 never */      \
    VALUE(Number8, delEvaDir)                                                                        \
    VALUE(Number8, addStandRate) /* threshold in percent, 0-100 */                                   \
    VALUE(Number8, delStandRate)                                                                     \
    VALUE(Number8, addEvaTime) /* seconds, 1-255 */                                                  \
    VALUE(Number8, delEvaTime)                                                                       \
    VALUE(Number16, addMinTime) /* minimum holding time in units of 5 s, 1-255 */                    \
    VALUE(Number16, delMinTime)                                                                      \
    VALUE(Number32, bacpActive)  /* BACP/BAP switch */                                               \
    VALUE(Number8, departChanel) /* BACP answers as calling side: bit 0 add, 1 callback, 2 delete */ \
    VALUE(Number8, arriveChanel) /* the same as answering side; a set bit answers automatically */

KVX_RECORD_GROUP(BodRecord, KVX_BOD_MEMBERS);

// The two BOD groups in a record (record_parts.cpp): the TA side's (digital part) and the dial-up router's
// (main part). Code that reaches only the BOD members includes this header, not the whole record, so a field
// added elsewhere does not rebuild it.
BodRecord& DigitalBodRecordIn(SettingsRecord& record);
BodRecord& LanBodRecordIn(SettingsRecord& record);

}  // namespace kvx::settings
