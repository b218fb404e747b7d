// The incoming-call part of the settings record: the rules of callers no entry registers and of calls without
// the caller's number, the twenty registered numbers with their rules, and the i-number switch. Each member
// is declared once, here; the record's struct follows (record_group.h) and so do the incoming-call windows'
// Fields and their names (incoming_fields.h): "arriveDefault.tel1" ..., "arriveNoId.tel1" ...,
// "arriveNumber[n]", "arriveRule[n].tel1" ..., "iNumberActive".
//
// Adding a field: add one line to the list below, in the record's order (see "Adding a field" in
// docs/settings-areas.md for the rest of the chain).
#pragma once

#include <array>
#include <string>

#include "settings/areas/record_counts.h"
#include "settings/engine/device_number.h"
#include "settings/engine/record_group.h"
#include "settings/engine/settings_record.h"

namespace kvx::settings {

// An incoming-call rule (record_counts.h): seven numbers in rule order, their fields named "tel1", "tel2",
// "tel3", "data", "usb", "lan" and "ring" (incoming_fields.h). A type of its own, not a plain array, since the
// fields of a member follow its type (MemberFieldsOf): only a rule's members get a rule's fields.
struct ArriveRule : std::array<Number32, kRuleValues> {};

#define KVX_INCOMING_MEMBERS(VALUE, ARRAY, GROUPS)                                                        \
    VALUE(ArriveRule, arriveDefault)                             /* a caller no entry registers */        \
    VALUE(ArriveRule, arriveNoId)                                /* a call without the caller's number */ \
    ARRAY(std::string, arriveNumber, kArriveEntries)             /* empty: entry not registered */        \
    GROUPS(ArriveRule, RuleFieldSet, arriveRule, kArriveEntries) /* entry n's rule */                     \
    VALUE(Number32, iNumberActive)                               /* switch */

KVX_RECORD_GROUP(IncomingPart, KVX_INCOMING_MEMBERS);

// The incoming-call part of a record (record_parts.cpp); code that reaches only its members includes this
// header, not the whole record, so a field added elsewhere does not rebuild it.
IncomingPart& IncomingPartIn(SettingsRecord& record);

}  // namespace kvx::settings
