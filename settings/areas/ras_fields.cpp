/*
 * Builds the remote-access server's fields once, each named "ras." plus its member and reached
 * through RasRecordIn.
 */
#include "settings/areas/ras_fields.h"

namespace kvx::settings {

KVX_FIELD_SET_BUILDER(RasFieldSet, KVX_RAS_MEMBERS)

const RasFieldSet& AllRasFields() {
    static const RasFieldSet fields = BuiltFieldSet<RasFieldSet>("ras.", &RasRecordIn);
    return fields;
}

}  // namespace kvx::settings
