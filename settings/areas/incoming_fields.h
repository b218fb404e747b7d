// The fields of the incoming-call windows (incoming-call part), each declared once with its table name,
// shared by their load/store tables (incoming_area.cpp) and page plans (incoming_plans.cpp).
#pragma once

#include <array>

#include "settings/areas/record_counts.h"
#include "settings/engine/field.h"

namespace kvx::settings {

// The seven values of a rule in rule order: tel1, tel2, tel3, data, usb, lan, ring.
using RuleFieldSet = std::array<Field, kRuleValues>;

struct IncomingFieldSet {
    RuleFieldSet arriveDefault;  // "arriveDefault.tel1" ...
    RuleFieldSet arriveNoId;     // "arriveNoId.tel1" ...
    std::array<Field, kArriveEntries> arriveNumber;  // "arriveNumber[0]" ...
    std::array<RuleFieldSet, kArriveEntries> arriveRule;  // "arriveRule[0].tel1" ...
    Field iNumberActive;
};

// The names of a rule's values, in rule order.
extern const std::array<const char*, kRuleValues> kRuleValueNames;

const IncomingFieldSet& AllIncomingFields();

}  // namespace kvx::settings
