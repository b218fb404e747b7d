#include "settings/areas/wan_fields.h"

#include <string>

#include "settings/areas/record_parts.h"

namespace kvx::settings {

namespace {

using D = DialupProfile;
using R = RasRecord;
using N = LeasedLineRecord;

// A member of a group of the main part: "<prefix>.<name>".
template <class Group, class T>
Field GroupMember(const std::string& prefix, Group MainPart::*group, const std::string& name,
                  T Group::*member) {
    return Field(prefix + "." + name,
                 [group, member](SettingsRecord& record) -> T& { return record.main.*group.*member; });
}

template <class T>
Field Profile(int profile, const std::string& name, T D::*member) {
    const auto index = static_cast<std::size_t>(profile - 1);
    return Field("dialup[" + std::to_string(profile) + "]." + name,
                 [index, member](SettingsRecord& record) -> T& { return record.main.dialup[index].*member; });
}

template <class T, std::size_t N>
Field RasUser(const std::string& name, std::array<T, N> R::*array, std::size_t user) {
    return Field("ras." + name + "[" + std::to_string(user) + "]",
                 [array, user](SettingsRecord& record) -> T& { return (record.main.ras.*array)[user]; });
}

DialupFieldSet BuildDialup(int p) {
    DialupFieldSet f;
    f.flets = Profile(p, "flets", &D::flets);
    f.providerName = Profile(p, "providerName", &D::providerName);
    for (std::size_t i = 0; i < f.dialNumber.size(); ++i) {
        f.dialNumber[i] = Field("dialup[" + std::to_string(p) + "].dialNumber[" + std::to_string(i) + "]",
                                [p, i](SettingsRecord& record) -> std::string& {
                                    return record.main.dialup[static_cast<std::size_t>(p - 1)].dialNumber[i];
                                });
    }
    f.userId = Profile(p, "userId", &D::userId);
    f.password = Profile(p, "password", &D::password);
    f.userIdRecv = Profile(p, "userIdRecv", &D::userIdRecv);
    f.passwordRecv = Profile(p, "passwordRecv", &D::passwordRecv);
    f.remoteAddress = Profile(p, "remoteAddress", &D::remoteAddress);
    f.remoteMask = Profile(p, "remoteMask", &D::remoteMask);
    f.routeInterface = Profile(p, "routeInterface", &D::routeInterface);
    f.gateway = Profile(p, "gateway", &D::gateway);
    f.mode = Profile(p, "mode", &D::mode);
    f.protocol = Profile(p, "protocol", &D::protocol);
    f.autoDisc = Profile(p, "autoDisc", &D::autoDisc);
    f.discTime = Profile(p, "discTime", &D::discTime);
    f.connRest = Profile(p, "connRest", &D::connRest);
    f.address = Profile(p, "address", &D::address);
    f.callback = Profile(p, "callback", &D::callback);
    f.dnsSelect = Profile(p, "dnsSelect", &D::dnsSelect);
    f.dns0 = Profile(p, "dns0", &D::dns0);
    f.dns1 = Profile(p, "dns1", &D::dns1);
    return f;
}

RasFieldSet BuildRas() {
    const auto f = [](const std::string& name, auto member) {
        return GroupMember("ras", &MainPart::ras, name, member);
    };
    RasFieldSet set{f("rasActive", &R::rasActive), f("rasCourse", &R::rasCourse),
                    f("rmtSel", &R::rmtSel),       f("rmtAddr", &R::rmtAddr),
                    f("mode", &R::mode),           f("protocol", &R::protocol),
                    f("autoDisc", &R::autoDisc),   f("discTime", &R::discTime),
                    f("callback", &R::callback),   {}};
    for (std::size_t n = 0; n < set.users.size(); ++n) {
        set.users[n] = {RasUser("userId", &R::userId, n), RasUser("password", &R::password, n),
                        RasUser("cbSel", &R::cbSel, n), RasUser("cbAddr", &R::cbAddr, n)};
    }
    return set;
}

LeasedLineFieldSet BuildLeasedLine() {
    const auto f = [](const std::string& name, auto member) {
        return GroupMember("network", &MainPart::network, name, member);
    };
    return {f("address", &N::address),
            f("mask", &N::mask),
            f("remoteAddr", &N::remoteAddr),
            f("userIdSend", &N::userIdSend),
            f("passwordSend", &N::passwordSend),
            f("userIdRecv", &N::userIdRecv),
            f("passwordRecv", &N::passwordRecv),
            f("routeInterface", &N::routeInterface),
            f("gateway", &N::gateway),
            f("dns0", &N::dns0),
            f("dns1", &N::dns1)};
}

}  // namespace

const DialupFieldSet& AllDialupFields(int profile) {
    static const std::array<DialupFieldSet, kDialupProfiles> sets = {BuildDialup(1), BuildDialup(2),
                                                                     BuildDialup(3), BuildDialup(4)};
    return sets.at(static_cast<std::size_t>(profile - 1));
}

const RasFieldSet& AllRasFields() {
    static const RasFieldSet set = BuildRas();
    return set;
}

const LeasedLineFieldSet& AllLeasedLineFields() {
    static const LeasedLineFieldSet set = BuildLeasedLine();
    return set;
}

}  // namespace kvx::settings
