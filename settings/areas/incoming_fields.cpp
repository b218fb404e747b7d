/*
 * Builds the incoming-call part's Fields once, with each rule expanded into seven named value
 * fields.
 */
#include "settings/areas/incoming_fields.h"

namespace kvx::settings {

const std::array<const char*, kRuleValues> kRuleValueNames = {"tel1", "tel2", "tel3", "data",
                                                              "usb",  "lan",  "ring"};

void BuildFieldSet(RuleFieldSet& set, const std::string& prefix, const GroupReach<ArriveRule>& reach) {
    for (std::size_t v = 0; v < kRuleValues; ++v) {
        // The accessor captures reach and v by value and takes element v of the reached rule, so
        // prefix "arriveDefault." with v = 6 names "arriveDefault.ring".
        set[v] = Field(prefix + kRuleValueNames[v],
                       [reach, v](SettingsRecord& record) -> Number32& { return reach(record)[v]; });
    }
}

KVX_FIELD_SET_BUILDER(IncomingFieldSet, KVX_INCOMING_MEMBERS)

const IncomingFieldSet& AllIncomingFields() {
    static const IncomingFieldSet fields = BuiltFieldSet<IncomingFieldSet>("", &IncomingPartIn);
    return fields;
}

}  // namespace kvx::settings
