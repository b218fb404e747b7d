#include "settings/areas/analog_fields.h"
#include "settings/areas/record_parts.h"

#include <string>

namespace kvx::settings {

namespace {

template <class T>
Field Common(std::string name, T AnalogPart::*member) {
    return MemberField(std::move(name), &SettingsRecord::analog, member);
}

template <class T>
Field Tel(std::size_t port, const std::string& name, T AnalogPortRecord::*member) {
    return Field("tel[" + std::to_string(port) + "]." + name,
                 [port, member](SettingsRecord& record) -> T& { return record.analog.tel[port].*member; });
}

AnalogPortFieldSet TelFields(std::size_t n) {
    using P = AnalogPortRecord;
    return {Tel(n, "selfAddress", &P::selfAddress),   Tel(n, "arriveTransfer", &P::arriveTransfer),
            Tel(n, "transferAddress", &P::transferAddress), Tel(n, "talky", &P::talky),
            Tel(n, "iNumber", &P::iNumber),           Tel(n, "display", &P::display),
            Tel(n, "globalArrive", &P::globalArrive), Tel(n, "noSubaddress", &P::noSubaddress),
            Tel(n, "noticeNumber", &P::noticeNumber), Tel(n, "callWaiting", &P::callWaiting),
            Tel(n, "dialTime", &P::dialTime),         Tel(n, "portMode", &P::portMode),
            Tel(n, "ringSound", &P::ringSound),       Tel(n, "selSignal", &P::selSignal),
            Tel(n, "discSignal", &P::discSignal),     Tel(n, "hlc", &P::hlc)};
}

AnalogFieldSet Build() {
    AnalogFieldSet f;
    f.delay = Common("delay", &AnalogPart::delay);
    f.ringFreq = Common("ringFreq", &AnalogPart::ringFreq);
    f.ringService = Common("ringService", &AnalogPart::ringService);
    f.ringSelect = Common("ringSelect", &AnalogPart::ringSelect);
    f.trouble = Common("trouble", &AnalogPart::trouble);
    for (std::size_t n = 0; n < f.tel.size(); ++n) f.tel[n] = TelFields(n);
    for (std::size_t n = 0; n < f.shortNum.size(); ++n) {
        f.shortNum[n] = Field("shortNum[" + std::to_string(n) + "]",
                              [n](SettingsRecord& record) -> std::string& { return record.analog.shortNum[n]; });
    }
    return f;
}

}  // namespace

const AnalogFieldSet& AllAnalogFields() {
    static const AnalogFieldSet fields = Build();
    return fields;
}

}  // namespace kvx::settings
