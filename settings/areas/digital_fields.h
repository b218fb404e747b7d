// The fields of the ISDN digital windows, each declared once with its table name, shared by their load/store
// tables (digital_area.cpp) and page plans (digital_plans.cpp): the DATA, USB and LAN ports and digital
// common (digital part), the BOD/BACP group of the TA side (digital part, "bod.") and of the dial-up router
// (main part, "bodLan."; both follow from the one member list in bod_record.h), the connection restriction
// (main part, conn_rest_record.h) and the automatic connection (main part, auto_connect_record.h).
#pragma once

#include <array>
#include <cstddef>

#include "settings/areas/auto_connect_record.h"
#include "settings/areas/bod_record.h"
#include "settings/areas/conn_rest_record.h"
#include "settings/engine/field.h"
#include "settings/engine/field_group.h"

namespace kvx::settings {

// The three digital ports in the order of DigitalPart::ports, with their command keyword.
enum class DigitalPort : std::size_t { kData, kUsb, kLan };
const char* PortKeyword(DigitalPort port);  // "data", "usb", "lan"

// ports[n]: "ports[n].selfAddress" ...
struct DigitalPortFieldSet {
    Field selfAddress, arriveTransfer, transferAddress, iNumber, globalArrive, noSubaddress, noticeNumber, hlc;
};

KVX_FIELD_SET(BodFieldSet, BodRecord, KVX_BOD_MEMBERS);
KVX_FIELD_SET(ConnRestFieldSet, ConnRestRecord, KVX_CONN_REST_MEMBERS);
KVX_FIELD_SET(AutoConnectFieldSet, AutoConnectRecord, KVX_AUTO_CONNECT_MEMBERS);

// The connection restriction's fields are reached directly (f.charge).
struct DigitalFieldSet : ConnRestFieldSet {
    std::array<DigitalPortFieldSet, 3> ports;
    Field digArrive, piafs, discTime, usedPort, digitalNetwork;
    BodFieldSet bod;     // TA side, digital part
    BodFieldSet bodLan;  // dial-up router, main part
    AutoConnectFieldSet autoConnect;
};

const DigitalFieldSet& AllDigitalFields();

}  // namespace kvx::settings
