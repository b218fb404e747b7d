/*
 * Builds the field sets of the digital windows once and gives each digital port its command
 * keyword.
 */
#include "settings/areas/digital_fields.h"

namespace kvx::settings {

KVX_FIELD_SET_BUILDER(DigitalPortFieldSet, KVX_DIGITAL_PORT_MEMBERS)
KVX_FIELD_SET_BUILDER(DigitalPortsFieldSet, KVX_DIGITAL_MEMBERS)
KVX_FIELD_SET_BUILDER(BodFieldSet, KVX_BOD_MEMBERS)
KVX_FIELD_SET_BUILDER(ConnRestFieldSet, KVX_CONN_REST_MEMBERS)
KVX_FIELD_SET_BUILDER(AutoConnectFieldSet, KVX_AUTO_CONNECT_MEMBERS)

const char* PortKeyword(DigitalPort port) {
    // Indexed by the DigitalPort value, so the order must stay kData, kUsb, kLan.
    static constexpr const char* kKeywords[] = {"data", "usb", "lan"};
    return kKeywords[static_cast<std::size_t>(port)];
}

const DigitalFieldSet& AllDigitalFields() {
    // Initialized in declaration order: the two bases, then autoConnect, bod and bodLan. The bases
    // and the automatic connection get an empty prefix, so their fields are named by member alone.
    // The two BodFieldSets share a type and are told apart by the "bod." and "bodLan." prefixes
    // and their own record accessors.
    static const DigitalFieldSet fields{
        {BuiltFieldSet<DigitalPortsFieldSet>("", &DigitalPortsRecordIn)},
        {BuiltFieldSet<ConnRestFieldSet>("", &ConnRestRecordIn)},
        BuiltFieldSet<AutoConnectFieldSet>("", &AutoConnectRecordIn),
        BuiltFieldSet<BodFieldSet>("bod.", &DigitalBodRecordIn),
        BuiltFieldSet<BodFieldSet>("bodLan.", &LanBodRecordIn),
    };
    return fields;
}

}  // namespace kvx::settings
