#include "settings/areas/record_parts.h"

namespace kvx::settings {

void CopyPart(SettingsRecord& to, const SettingsRecord& from, RecordPart part) {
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

AnalogPart& AnalogPartIn(SettingsRecord& record) { return record.analog; }

IncomingPart& IncomingPartIn(SettingsRecord& record) { return record.incoming; }

RipInterfaces& RipInterfacesIn(SettingsRecord& record) { return record.main.rip; }

SettingsRecord& deviceRecord() {
    static SettingsRecord record;
    return record;
}

SettingsRecord& workRecord() {
    static SettingsRecord record;
    return record;
}

}  // namespace kvx::settings
