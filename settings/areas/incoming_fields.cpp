#include "settings/areas/incoming_fields.h"
#include "settings/areas/record_parts.h"

#include <string>

namespace kvx::settings {

const std::array<const char*, kRuleValues> kRuleValueNames = {"tel1", "tel2", "tel3", "data",
                                                              "usb",  "lan",  "ring"};

namespace {

RuleFieldSet RuleFields(const std::string& prefix, ArriveRule IncomingPart::*rule) {
    RuleFieldSet fields;
    for (std::size_t v = 0; v < kRuleValues; ++v) {
        fields[v] = Field(prefix + "." + kRuleValueNames[v],
                          [rule, v](SettingsRecord& record) -> Number32& { return (record.incoming.*rule)[v]; });
    }
    return fields;
}

// Entry n's rule, held column-wise in the record.
RuleFieldSet EntryRuleFields(std::size_t n) {
    RuleFieldSet fields;
    for (std::size_t v = 0; v < kRuleValues; ++v) {
        fields[v] = Field("arriveRule[" + std::to_string(n) + "]." + kRuleValueNames[v],
                          [n, v](SettingsRecord& record) -> Number32& { return record.incoming.arriveRule[v][n]; });
    }
    return fields;
}

IncomingFieldSet Build() {
    IncomingFieldSet f;
    f.arriveDefault = RuleFields("arriveDefault", &IncomingPart::arriveDefault);
    f.arriveNoId = RuleFields("arriveNoId", &IncomingPart::arriveNoId);
    for (std::size_t n = 0; n < kArriveEntries; ++n) {
        f.arriveNumber[n] = Field("arriveNumber[" + std::to_string(n) + "]",
                                  [n](SettingsRecord& record) -> std::string& { return record.incoming.arriveNumber[n]; });
        f.arriveRule[n] = EntryRuleFields(n);
    }
    f.iNumberActive = MemberField("iNumberActive", &SettingsRecord::incoming, &IncomingPart::iNumberActive);
    return f;
}

}  // namespace

const IncomingFieldSet& AllIncomingFields() {
    static const IncomingFieldSet fields = Build();
    return fields;
}

}  // namespace kvx::settings
