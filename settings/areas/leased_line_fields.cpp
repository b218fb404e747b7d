/*
 * Builds the leased line's Fields once, naming each member "network.<member>" and reaching it
 * through LeasedLineRecordIn.
 */
#include "settings/areas/leased_line_fields.h"

namespace kvx::settings {

KVX_FIELD_SET_BUILDER(LeasedLineFieldSet, KVX_LEASED_LINE_MEMBERS)

const LeasedLineFieldSet& AllLeasedLineFields() {
    static const LeasedLineFieldSet fields =
        BuiltFieldSet<LeasedLineFieldSet>("network.", &LeasedLineRecordIn);
    return fields;
}

}  // namespace kvx::settings
