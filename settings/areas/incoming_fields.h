// The fields of the incoming-call windows (incoming-call part): one Field per member of the part
// (incoming_record.h), named as the tables and kvxctl name them, shared by their load/store tables
// (incoming_area.cpp) and page plans (incoming_plans.cpp).
#pragma once

#include <array>
#include <string>

#include "settings/areas/incoming_record.h"
#include "settings/engine/field_group.h"

namespace kvx::settings {

// The seven values of a rule in rule order: tel1, tel2, tel3, data, usb, lan, ring.
using RuleFieldSet = std::array<Field, kRuleValues>;

// The names of a rule's values, in rule order.
extern const std::array<const char*, kRuleValues> kRuleValueNames;

// A rule's fields: `prefix` + each value's name ("arriveDefault." + "tel1" ...). A rule is a nested group of
// the part's member list both as one member (VALUE: "arriveDefault.tel1") and as an entry's (GROUPS:
// "arriveRule[n].tel1").
void BuildFieldSet(RuleFieldSet& set, const std::string& prefix, const GroupReach<ArriveRule>& reach);
template <>
struct MemberFieldsOf<ArriveRule> {
    using type = RuleFieldSet;
};

// arriveDefault, arriveNoId: RuleFieldSet; arriveNumber: "arriveNumber[0]" ...; arriveRule: a RuleFieldSet
// per entry; iNumberActive.
KVX_FIELD_SET(IncomingFieldSet, IncomingPart, KVX_INCOMING_MEMBERS);

const IncomingFieldSet& AllIncomingFields();

}  // namespace kvx::settings
