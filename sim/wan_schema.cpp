// The show sections of the WAN connections. Their factory state is one a user can accept unchanged: the DHCP
// client on and PPPoE off, every mask in 2..30, every disconnect time and MTU in range, and the dial-up DNS
// servers taken automatically.
//
// Keys that are substrings of others ("active:" in "pppoe_active:", "address:" in "  pri_address:") come
// first in their reply, as the device prints them.
#include <string>

#include "sim/config_schema.h"

namespace kvx::sim {
namespace {

// The account sent when calling and the one expected from the caller: "  send:" and "  recv:" under each of
// the headings "user_id" and "password".
void addAccountPair(std::vector<ReplyLine>& schema, const std::string& section) {
    for (const char* heading : {"user_id", "password"}) {
        addSection(schema, section, {{heading, kHeading}, {"  send:", ""}, {"  recv:", ""}}, heading);
    }
}

// Every dial-up profile ends with the same rows after its own account and numbers.
void addProfileTail(std::vector<ReplyLine>& schema, const std::string& section) {
    addSection(schema, section,
               {
                   {"default_route", kHeading},
                   {"  interface:", "1"},
                   {"  gateway:", "0.0.0.0"},
                   {"mode:", "0"},
                   {"protocol:", "0"},
                   {"auto_disc:", "1"},
                   {"disc_time:", "60"},
                   {"conn_rest:", "0"},
                   {"address:", "0.0.0.0"},
                   {"callback:", "0"},
                   {"dns_select:", "1"},
                   {"dns_address", kHeading},
                   {"  pri_address:", "0.0.0.0"},
                   {"  sec_address:", "0.0.0.0"},
               });
}

// Terminal-type profiles 1 to 3: the flat-rate service, three access points and one account.
void addTerminalProfile(std::vector<ReplyLine>& schema, int profile) {
    const std::string section = "dialup " + std::to_string(profile);
    addSection(schema, section,
               {
                   {"flets:", "0"},
                   {"provider_name:", ""},
                   {"dial_number 1:", ""},
                   {"dial_number 2:", ""},
                   {"dial_number 3:", ""},
                   {"user_id:", ""},
                   {"password:", ""},
               });
    addProfileTail(schema, section);
}

// Profile 4, the LAN-type connection: one access point, an account for each direction and the remote network.
void addLanTypeProfile(std::vector<ReplyLine>& schema) {
    addSection(schema, "dialup 4",
               {
                   {"provider_name:", ""},
                   {"dial_number 1:", ""},
               });
    addAccountPair(schema, "dialup 4");
    addSection(schema, "dialup 4", {{"remote_addr:", "0.0.0.0/24"}});
    addProfileTail(schema, "dialup 4");
}

void addRasUser(std::vector<ReplyLine>& schema, int user) {
    addSection(schema, "ras " + std::to_string(user),
               {
                   {"user_id:", ""},
                   {"password:", ""},
                   {"mscbcp", kHeading},
                   {"  cb_sel:", "0"},
                   {"  cb_addr:", ""},
               });
}

}  // namespace

void addWanSections(std::vector<ReplyLine>& schema) {
    addSection(schema, "bband",
               {
                   {"active:", "1"},
                   {"address:", "0.0.0.0/24"},
                   {"dns_address", kHeading},
                   {"  pri_address:", "0.0.0.0"},
                   {"  sec_address:", "0.0.0.0"},
                   {"default_route", kHeading},
                   {"  interface:", "1"},
                   {"  gateway:", "0.0.0.0"},
                   {"pppoe_active:", "0"},
                   {"user_id:", ""},
                   {"password:", ""},
                   {"demand:", "60"},
                   {"keep:", "0"},
                   {"mtu:", "1454"},
               });
    for (int profile = 1; profile <= 3; ++profile) addTerminalProfile(schema, profile);
    addLanTypeProfile(schema);
    addSection(schema, "ras",
               {
                   {"ras_active:", "0"},
                   {"ras_course:", "0"},
                   {"remote_addr", kHeading},
                   {"  rmt_sel:", "1"},
                   {"  rmt_addr:", "0.0.0.0"},
                   {"mode:", "0"},
                   {"protocol:", "0"},
                   {"auto_disc:", "1"},
                   {"disc_time:", "60"},
                   {"callback:", "0"},
               });
    for (int user = 1; user <= 4; ++user) addRasUser(schema, user);
    addSection(schema, "network",
               {
                   {"address:", "0.0.0.0/24"},
                   {"remote_addr:", "0.0.0.0"},
               });
    addAccountPair(schema, "network");
    addSection(schema, "network",
               {
                   {"default_route", kHeading},
                   {"  interface:", "1"},
                   {"  gateway:", "0.0.0.0"},
                   {"dns_address", kHeading},
                   {"  pri_address:", "0.0.0.0"},
                   {"  sec_address:", "0.0.0.0"},
               });
}

}  // namespace kvx::sim
