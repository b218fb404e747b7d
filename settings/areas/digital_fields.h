// The fields of the ISDN digital windows, shared by their load/store tables (digital_area.cpp) and page plans
// (digital_plans.cpp): the DATA, USB and LAN ports and digital common (digital part, digital_record.h), the
// BOD/BACP group of the TA side (digital part, "bod.") and of the dial-up router (main part, "bodLan.",
// bod_record.h), the connection limits (main part, conn_rest_record.h) and the automatic connection (main
// part, auto_connect_record.h). Each field follows from one line of its group's member list.
#pragma once

#include <cstddef>

#include "settings/areas/auto_connect_record.h"
#include "settings/areas/bod_record.h"
#include "settings/areas/conn_rest_record.h"
#include "settings/areas/digital_record.h"
#include "settings/engine/field_group.h"

namespace kvx::settings {

// The three digital ports in the order of DigitalPortsRecord::ports, with their command keyword.
enum class DigitalPort : std::size_t { kData, kUsb, kLan };
const char* PortKeyword(DigitalPort port);  // "data", "usb", "lan"

// ports[n]: "ports[n].selfAddress" ...
KVX_FIELD_SET(DigitalPortFieldSet, DigitalPortRecord, KVX_DIGITAL_PORT_MEMBERS);
KVX_FIELD_SET(DigitalPortsFieldSet, DigitalPortsRecord, KVX_DIGITAL_MEMBERS);
KVX_FIELD_SET(BodFieldSet, BodRecord, KVX_BOD_MEMBERS);
KVX_FIELD_SET(ConnRestFieldSet, ConnRestRecord, KVX_CONN_REST_MEMBERS);
KVX_FIELD_SET(AutoConnectFieldSet, AutoConnectRecord, KVX_AUTO_CONNECT_MEMBERS);

// Every field of the digital windows: the digital ports' and the connection limits' reached directly
// (f.ports[n], f.digArrive, f.charge), the automatic connection's and the two BOD groups by their group.
struct DigitalFieldSet : DigitalPortsFieldSet, ConnRestFieldSet {
    AutoConnectFieldSet autoConnect;
    BodFieldSet bod;     // TA side, digital part
    BodFieldSet bodLan;  // dial-up router, main part
};

// Every field of the digital windows, built once.
const DigitalFieldSet& AllDigitalFields();

}  // namespace kvx::settings
