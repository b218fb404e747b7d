#include "settings/areas/router_fields.h"

#include <string>

#include "settings/areas/record_parts.h"

namespace kvx::settings {

namespace {

using R = RouterRecord;
using D = DhcpServer;

template <class T>
Field Member(std::string name, T R::*member) {
    return MemberField(std::move(name), &SettingsRecord::main, &MainPart::router, member);
}

template <class T>
Field Dhcp(std::size_t group, const std::string& name, T D::*member) {
    return Field(
        "dhcps[" + std::to_string(group) + "]." + name,
        [group, member](SettingsRecord& record) -> T& { return record.main.router.dhcps[group].*member; });
}

template <std::size_t N>
Field Element(const std::string& name, std::array<std::string, N> R::*array, std::size_t index) {
    return Field(name + "[" + std::to_string(index) + "]",
                 [array, index](SettingsRecord& record) -> std::string& {
                     return (record.main.router.*array)[index];
                 });
}

DhcpFieldSet DhcpFields(std::size_t n) {
    return {Dhcp(n, "active", &D::active),
            Dhcp(n, "rangeStart", &D::rangeStart),
            Dhcp(n, "rangeEnd", &D::rangeEnd),
            Dhcp(n, "leaseTime", &D::leaseTime),
            Dhcp(n, "domainName", &D::domainName),
            Dhcp(n, "dnsAddress", &D::dnsAddress),
            Dhcp(n, "defaultAddress", &D::defaultAddress)};
}

RouterFieldSet Build() {
    RouterFieldSet f;
    f.lan0Address = Member("lan0Address", &R::lan0Address);
    f.lan0Mask = Member("lan0Mask", &R::lan0Mask);
    f.lan1Address = Member("lan1Address", &R::lan1Address);
    f.lan1Mask = Member("lan1Mask", &R::lan1Mask);
    f.routerName = Member("routerName", &R::routerName);
    f.defaultGateway = Member("defaultGateway", &R::defaultGateway);
    f.ipFilter = Member("ipFilter", &R::ipFilter);
    f.routerAction = Member("routerAction", &R::routerAction);
    f.nat = Member("nat", &R::nat);
    f.masqActive = Member("masqActive", &R::masqActive);
    f.masqAddress = Member("masqAddress", &R::masqAddress);
    f.switchMode = Member("switchMode", &R::switchMode);
    f.beep = Member("beep", &R::beep);
    f.etherMode = Member("etherMode", &R::etherMode);
    f.essId = Member("essId", &R::essId);
    f.channel = Member("channel", &R::channel);
    f.rtsThreshold = Member("rtsThreshold", &R::rtsThreshold);
    f.fragmentThreshold = Member("fragmentThreshold", &R::fragmentThreshold);
    f.macFilter = Member("macFilter", &R::macFilter);
    f.wepActive = Member("wepActive", &R::wepActive);
    f.wepKeyNumber = Member("wepKeyNumber", &R::wepKeyNumber);
    for (std::size_t i = 0; i < f.wepKey.size(); ++i) f.wepKey[i] = Element("wepKey", &R::wepKey, i);
    f.dhcps = {DhcpFields(0), DhcpFields(1)};
    f.dnsForwarding = Member("dnsForwarding", &R::dnsForwarding);
    for (std::size_t i = 0; i < f.dnsServer.size(); ++i)
        f.dnsServer[i] = Element("dnsServer", &R::dnsServer, i);
    f.syslogActive = Member("syslogActive", &R::syslogActive);
    f.syslogDebug = Member("syslogDebug", &R::syslogDebug);
    f.syslogInfo = Member("syslogInfo", &R::syslogInfo);
    f.syslogNotice = Member("syslogNotice", &R::syslogNotice);
    f.syslogAddress = Member("syslogAddress", &R::syslogAddress);
    f.syslogFacility = Member("syslogFacility", &R::syslogFacility);
    return f;
}

}  // namespace

const RouterFieldSet& AllRouterFields() {
    static const RouterFieldSet fields = Build();
    return fields;
}

}  // namespace kvx::settings
