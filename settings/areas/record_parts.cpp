/*
 * Copies one of the record's four parts from one record to another, gives each area group a reach
 * into its part, and holds the two program-wide records deviceRecord and workRecord. Each reach
 * returns a reference into the record it is given, so a write through it changes that record.
 */
#include "settings/areas/record_parts.h"

namespace kvx::settings {

void CopyPart(SettingsRecord& to, const SettingsRecord& from, RecordPart part) {
    // The whole part is copied by assignment; a RecordPart value outside these four cases copies
    // nothing.
    switch (part) {
        case RecordPart::kMain:
            to.main = from.main;
            break;
        case RecordPart::kDigital:
            to.digital = from.digital;
            break;
        case RecordPart::kAnalog:
            to.analog = from.analog;
            break;
        case RecordPart::kIncoming:
            to.incoming = from.incoming;
            break;
    }
}

RouterRecord& RouterRecordIn(SettingsRecord& record) { return record.main.router; }

ClockRecord& ClockRecordIn(SettingsRecord& record) { return record.main.clock; }

MailRecord& MailRecordIn(SettingsRecord& record) { return record.main.mail; }

BroadbandRecord& BroadbandRecordIn(SettingsRecord& record) { return record.main.bband; }

DialupProfile& DialupProfileIn(SettingsRecord& record, int profile) {
    // Profiles are numbered from 1, so profile 1 is dialup[0]; 0, which wraps to a huge index
    // after the cast, or a number above kDialupProfiles makes at() throw std::out_of_range.
    return record.main.dialup.at(static_cast<std::size_t>(profile - 1));
}

RasRecord& RasRecordIn(SettingsRecord& record) { return record.main.ras; }

LeasedLineRecord& LeasedLineRecordIn(SettingsRecord& record) { return record.main.network; }

DigitalPortsRecord& DigitalPortsRecordIn(SettingsRecord& record) { return record.digital; }

BodRecord& DigitalBodRecordIn(SettingsRecord& record) { return record.digital.bod; }

BodRecord& LanBodRecordIn(SettingsRecord& record) { return record.main.bodLan; }

ConnRestRecord& ConnRestRecordIn(SettingsRecord& record) { return record.main.connRest; }

AutoConnectRecord& AutoConnectRecordIn(SettingsRecord& record) { return record.main.autoConnect; }

AnalogPart& AnalogPartIn(SettingsRecord& record) { return record.analog; }

IncomingPart& IncomingPartIn(SettingsRecord& record) { return record.incoming; }

RipInterfaces& RipInterfacesIn(SettingsRecord& record) { return record.main.rip; }

// A function-local static, default-constructed on the first call and shared by every later call;
// workRecord below is a separate record of its own.
SettingsRecord& deviceRecord() {
    static SettingsRecord record;
    return record;
}

SettingsRecord& workRecord() {
    static SettingsRecord record;
    return record;
}

}  // namespace kvx::settings
