#include "settings/areas/wan_fields.h"

#include <string>

#include "settings/areas/record_parts.h"

namespace kvx::settings {

namespace {

using R = RasRecord;
using N = LeasedLineRecord;

// A member of a group of the main part: "<prefix>.<name>".
template <class Group, class T>
Field GroupMember(const std::string& prefix, Group MainPart::*group, const std::string& name,
                  T Group::*member) {
    return Field(prefix + "." + name,
                 [group, member](SettingsRecord& record) -> T& { return record.main.*group.*member; });
}

template <class T, std::size_t N>
Field RasUser(const std::string& name, std::array<T, N> R::*array, std::size_t user) {
    return Field("ras." + name + "[" + std::to_string(user) + "]",
                 [array, user](SettingsRecord& record) -> T& { return (record.main.ras.*array)[user]; });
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

const RasFieldSet& AllRasFields() {
    static const RasFieldSet set = BuildRas();
    return set;
}

const LeasedLineFieldSet& AllLeasedLineFields() {
    static const LeasedLineFieldSet set = BuildLeasedLine();
    return set;
}

}  // namespace kvx::settings
