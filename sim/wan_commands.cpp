// The set commands of the WAN connections. Each writes one field on its own: the device applies no rule that
// ties two fields together (PPPoE against the DHCP client, 128k against CHAP), because the programs store a
// window's fields one command at a time and pass through such states on the way.
#include <string>

#include "sim/set_commands.h"

namespace kvx::sim {
namespace {

// Byte limits passed to textUpTo: names and user IDs, passwords, and dial strings including
// call-back addresses.
constexpr std::size_t kNameBytes = 64;
constexpr std::size_t kPasswordBytes = 32;
constexpr std::size_t kDialStringBytes = 53;
// A choice is stored as its word's index, so lan1 is "0", wan0 "1" and lan0 "2"; the schema's
// factory "  interface:" of "1" is therefore wan0.
constexpr ValueCheck kRouteInterface = oneOf("lan1 wan0 lan0");
// 64k is stored as "0", the factory mode:, and 128k as "1".
constexpr ValueCheck kLineSpeed = oneOf("64k 128k");
// auto is "0", pap "1", chap "2" and disable "3"; the dial-up profiles and the ras section share
// it.
constexpr ValueCheck kAuthentication = oneOf("auto pap chap disable");
// manual is "0" and auto "1", so the factory dns_select: and rmt_sel: of "1" mean auto.
constexpr ValueCheck kManualOrAuto = oneOf("manual auto");
// Accepted numbers are re-spelled without leading zeros, so "060" is stored as "60", the factory
// disc_time: and demand:.
constexpr ValueCheck kSeconds = numberIn(1, 32400);

// The rows every dial-up profile has; the profile digit follows the command's own words.
void addProfileCommands(std::vector<SetCommandRow>& table, int profile) {
    // The digit both ends each command and names the section, so profile 2 gives "dialup
    // provider_name 2" in section "dialup 2".
    const std::string p = std::to_string(profile);
    const std::string section = "dialup " + p;
    // Command indices count from zero while the keys count from one or by name: dial_number 0 sets
    // "dial_number 1:", and dns_address 0 and 1 set "  pri_address:" and "  sec_address:". The
    // rows are appended after whatever the table already holds.
    table.insert(table.end(),
                 {
                     {"dialup provider_name " + p, section, "provider_name:", textUpTo(kNameBytes)},
                     {"dialup dial_number 0 " + p, section, "dial_number 1:", textUpTo(kDialStringBytes)},
                     {"dialup default_route interface " + p, section, "  interface:", kRouteInterface},
                     {"dialup default_route gateway " + p, section, "  gateway:", address()},
                     {"dialup mode " + p, section, "mode:", kLineSpeed},
                     {"dialup protocol " + p, section, "protocol:", kAuthentication},
                     {"dialup auto_disc " + p, section, "auto_disc:", onOff()},
                     {"dialup disc_time " + p, section, "disc_time:", kSeconds},
                     {"dialup conn_rest " + p, section, "conn_rest:", onOff()},
                     {"dialup address " + p, section, "address:", address()},
                     {"dialup callback " + p, section, "callback:", onOff()},
                     {"dialup dns_select " + p, section, "dns_select:", kManualOrAuto},
                     {"dialup dns_address 0 " + p, section, "  pri_address:", address()},
                     {"dialup dns_address 1 " + p, section, "  sec_address:", address()},
                 });
}

// Terminal-type profiles 1 to 3: one account, three access points and the flat-rate service.
void addTerminalProfileCommands(std::vector<SetCommandRow>& table, int profile) {
    const std::string p = std::to_string(profile);
    const std::string section = "dialup " + p;
    // The shared rows go in first, then the flat-rate switch, the second and third numbers, and
    // the single account that only these profiles have.
    addProfileCommands(table, profile);
    table.insert(table.end(),
                 {
                     {"dialup flets " + p, section, "flets:", onOff()},
                     {"dialup dial_number 1 " + p, section, "dial_number 2:", textUpTo(kDialStringBytes)},
                     {"dialup dial_number 2 " + p, section, "dial_number 3:", textUpTo(kDialStringBytes)},
                     {"dialup user_id send " + p, section, "user_id:", textUpTo(kNameBytes)},
                     {"dialup password send " + p, section, "password:", textUpTo(kPasswordBytes)},
                 });
}

// Each RAS user gets a section of its own, "ras 1" to "ras 4"; cb_sel and cb_addr are the indented
// keys under that section's mscbcp heading.
void addRasUserCommands(std::vector<SetCommandRow>& table, int user) {
    const std::string n = std::to_string(user);
    const std::string section = "ras " + n;
    table.insert(table.end(),
                 {
                     {"ras user_id " + n, section, "user_id:", textUpTo(kNameBytes)},
                     {"ras password " + n, section, "password:", textUpTo(kPasswordBytes)},
                     {"ras mscbcp cb_sel " + n, section, "  cb_sel:", onOff()},
                     {"ras mscbcp cb_addr " + n, section, "  cb_addr:", textUpTo(kDialStringBytes)},
                 });
}

}  // namespace

void addWanCommands(std::vector<SetCommandRow>& table) {
    // pppoe_active has its own four words, so disable is "0", enable "1", auto "2" and manual "3".
    table.insert(table.end(),
                 {
                     {"bband active", "bband", "active:", onOff()},
                     {"bband address", "bband", "address:", addressWithPrefix()},
                     {"bband dns_address 0", "bband", "  pri_address:", address()},
                     {"bband dns_address 1", "bband", "  sec_address:", address()},
                     {"bband default_route interface", "bband", "  interface:", kRouteInterface},
                     {"bband default_route gateway", "bband", "  gateway:", address()},
                     {"bband pppoe_active", "bband", "pppoe_active:", oneOf("disable enable auto manual")},
                     {"bband user_id", "bband", "user_id:", textUpTo(kNameBytes)},
                     {"bband password", "bband", "password:", textUpTo(kPasswordBytes)},
                     {"bband demand", "bband", "demand:", kSeconds},
                     {"bband keep", "bband", "keep:", onOff()},
                     {"bband mtu", "bband", "mtu:", numberIn(41, 1500)},
                 });
    // Profiles 1 to 3 differ only in their digit.
    for (int profile = 1; profile <= 3; ++profile) addTerminalProfileCommands(table, profile);
    // Profile 4 takes only the shared rows; its account follows as send and recv pairs.
    addProfileCommands(table, 4);
    // The fifth value names the heading a key sits under, which tells apart the two "  send:" keys
    // of "dialup 4", one under user_id and one under password, as addAccountPair in wan_schema.cpp
    // lays them out. ras_course orders its words unlike kRouteInterface, so lan0 is "0" here but
    // "2" as a route interface.
    table.insert(table.end(),
                 {
                     {"dialup user_id send 4", "dialup 4", "  send:", textUpTo(kNameBytes), "user_id"},
                     {"dialup user_id recv 4", "dialup 4", "  recv:", textUpTo(kNameBytes), "user_id"},
                     {"dialup password send 4", "dialup 4", "  send:", textUpTo(kPasswordBytes), "password"},
                     {"dialup password recv 4", "dialup 4", "  recv:", textUpTo(kPasswordBytes), "password"},
                     {"dialup remote_addr 4", "dialup 4", "remote_addr:", addressWithPrefix()},
                     {"ras ras_active", "ras", "ras_active:", onOff()},
                     {"ras ras_course", "ras", "ras_course:", oneOf("lan0 lan1")},
                     {"ras remote_addr rmt_sel", "ras", "  rmt_sel:", kManualOrAuto},
                     {"ras remote_addr rmt_addr", "ras", "  rmt_addr:", address()},
                     {"ras mode", "ras", "mode:", kLineSpeed},
                     {"ras protocol", "ras", "protocol:", kAuthentication},
                     {"ras auto_disc", "ras", "auto_disc:", onOff()},
                     {"ras disc_time", "ras", "disc_time:", kSeconds},
                     {"ras callback", "ras", "callback:", onOff()},
                 });
    for (int user = 1; user <= 4; ++user) addRasUserCommands(table, user);
    // The network section repeats the send and recv pairing of profile 4; its remote_addr: takes a
    // plain address, whereas that of dialup 4 needs a prefix.
    table.insert(table.end(),
                 {
                     {"network address", "network", "address:", addressWithPrefix()},
                     {"network remote_addr", "network", "remote_addr:", address()},
                     {"network user_id send", "network", "  send:", textUpTo(kNameBytes), "user_id"},
                     {"network password send", "network", "  send:", textUpTo(kPasswordBytes), "password"},
                     {"network user_id recv", "network", "  recv:", textUpTo(kNameBytes), "user_id"},
                     {"network password recv", "network", "  recv:", textUpTo(kPasswordBytes), "password"},
                     {"network default_route interface", "network", "  interface:", kRouteInterface},
                     {"network default_route gateway", "network", "  gateway:", address()},
                     {"network dns_address 0", "network", "  pri_address:", address()},
                     {"network dns_address 1", "network", "  sec_address:", address()},
                 });
}

}  // namespace kvx::sim
