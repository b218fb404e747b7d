/*
 * Builds the broadband Field set once, with each field named "bband." plus its member and reached
 * through BroadbandRecordIn.
 */
#include "settings/areas/broadband_fields.h"

namespace kvx::settings {

KVX_FIELD_SET_BUILDER(BroadbandFieldSet, KVX_BROADBAND_MEMBERS)

const BroadbandFieldSet& AllBroadbandFields() {
    static const BroadbandFieldSet fields = BuiltFieldSet<BroadbandFieldSet>("bband.", &BroadbandRecordIn);
    return fields;
}

}  // namespace kvx::settings
