/*
 * Builds the Field sets of the four dial-up profiles once; each names its fields "dialup[p]." plus
 * the member and reaches its own profile in a record through DialupProfileIn.
 */
#include "settings/areas/dialup_fields.h"

#include <array>
#include <string>

namespace kvx::settings {

KVX_FIELD_SET_BUILDER(DialupFieldSet, KVX_DIALUP_MEMBERS)

namespace {

DialupFieldSet BuildProfile(int profile) {
    return BuiltFieldSet<DialupFieldSet>(
        "dialup[" + std::to_string(profile) + "].",
        [profile](SettingsRecord& record) -> DialupProfile& { return DialupProfileIn(record, profile); });
}

}  // namespace

const DialupFieldSet& AllDialupFields(int profile) {
    static const std::array<DialupFieldSet, kDialupProfiles> sets = {BuildProfile(1), BuildProfile(2),
                                                                     BuildProfile(3), BuildProfile(4)};
    // at() throws std::out_of_range for any profile outside 1–4.
    return sets.at(static_cast<std::size_t>(profile - 1));
}

}  // namespace kvx::settings
