#include "settings/areas/digital_fields.h"
#include "settings/areas/record_parts.h"

#include <string>
#include <utility>

namespace kvx::settings {

KVX_FIELD_SET_BUILDER(BodFieldSet, KVX_BOD_MEMBERS)
KVX_FIELD_SET_BUILDER(ConnRestFieldSet, KVX_CONN_REST_MEMBERS)
KVX_FIELD_SET_BUILDER(AutoConnectFieldSet, KVX_AUTO_CONNECT_MEMBERS)

namespace {

template <class T>
Field Digital(std::string name, T DigitalPart::*member) {
    return MemberField(std::move(name), &SettingsRecord::digital, member);
}

template <class T>
Field Port(std::size_t port, const std::string& name, T DigitalPortRecord::*member) {
    return Field("ports[" + std::to_string(port) + "]." + name,
                 [port, member](SettingsRecord& record) -> T& { return record.digital.ports[port].*member; });
}

DigitalPortFieldSet PortFields(std::size_t n) {
    using P = DigitalPortRecord;
    return {Port(n, "selfAddress", &P::selfAddress),   Port(n, "arriveTransfer", &P::arriveTransfer),
            Port(n, "transferAddress", &P::transferAddress), Port(n, "iNumber", &P::iNumber),
            Port(n, "globalArrive", &P::globalArrive), Port(n, "noSubaddress", &P::noSubaddress),
            Port(n, "noticeNumber", &P::noticeNumber), Port(n, "hlc", &P::hlc)};
}

DigitalFieldSet Build() {
    DigitalFieldSet f;
    for (std::size_t n = 0; n < f.ports.size(); ++n) f.ports[n] = PortFields(n);
    f.digArrive = Digital("digArrive", &DigitalPart::digArrive);
    f.piafs = Digital("piafs", &DigitalPart::piafs);
    f.discTime = Digital("discTime", &DigitalPart::discTime);
    f.usedPort = Digital("usedPort", &DigitalPart::usedPort);
    f.digitalNetwork = Digital("digitalNetwork", &DigitalPart::digitalNetwork);
    f.bod = BuiltFieldSet<BodFieldSet>("bod.", &DigitalBodRecordIn);
    f.bodLan = BuiltFieldSet<BodFieldSet>("bodLan.", &LanBodRecordIn);
    static_cast<ConnRestFieldSet&>(f) = BuiltFieldSet<ConnRestFieldSet>("", &ConnRestRecordIn);
    f.autoConnect = BuiltFieldSet<AutoConnectFieldSet>("", &AutoConnectRecordIn);
    return f;
}

}  // namespace

const char* PortKeyword(DigitalPort port) {
    static constexpr const char* kKeywords[] = {"data", "usb", "lan"};
    return kKeywords[static_cast<std::size_t>(port)];
}

const DigitalFieldSet& AllDigitalFields() {
    static const DigitalFieldSet fields = Build();
    return fields;
}

}  // namespace kvx::settings
