/*
 * Builds the analog part's Field set once, with an empty name prefix, reaching its members through
 * AnalogPartIn.
 */
#include "settings/areas/analog_fields.h"

namespace kvx::settings {

KVX_FIELD_SET_BUILDER(AnalogPortFieldSet, KVX_ANALOG_PORT_MEMBERS)
KVX_FIELD_SET_BUILDER(AnalogFieldSet, KVX_ANALOG_MEMBERS)

const AnalogFieldSet& AllAnalogFields() {
    static const AnalogFieldSet fields = BuiltFieldSet<AnalogFieldSet>("", &AnalogPartIn);
    return fields;
}

}  // namespace kvx::settings
