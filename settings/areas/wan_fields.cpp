/*
 * Declares the leased-line fields once. Each field is bound to its member of main.network in the
 * settings record and named "network.<member>". The set is built on the first call to
 * AllLeasedLineFields and then shared by every caller.
 */
#include "settings/areas/wan_fields.h"

#include <string>

#include "settings/areas/record_parts.h"

namespace kvx::settings {

namespace {

using N = LeasedLineRecord;

// A member of a group of the main part: "<prefix>.<name>".
template <class Group, class T>
Field GroupMember(const std::string& prefix, Group MainPart::*group, const std::string& name,
                  T Group::*member) {
    // The accessor keeps only the two member pointers, not a record, so one Field reaches the same
    // member of whatever record it is handed.
    return Field(prefix + "." + name,
                 [group, member](SettingsRecord& record) -> T& { return record.main.*group.*member; });
}

LeasedLineFieldSet BuildLeasedLine() {
    const auto f = [](const std::string& name, auto member) {
        return GroupMember("network", &MainPart::network, name, member);
    };
    // The order must follow the members of LeasedLineFieldSet, since aggregate initialisation
    // fills them by position.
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

const LeasedLineFieldSet& AllLeasedLineFields() {
    static const LeasedLineFieldSet set = BuildLeasedLine();
    return set;
}

}  // namespace kvx::settings
