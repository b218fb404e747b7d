// The show sections of the telephone side of the device: the ISDN digital ports (DATA, USB, LAN) with their
// common settings, bandwidth on demand and BACP, the connection restriction and automatic connection; the
// analog ports TEL1 to TEL3 with their common settings and the short-dial numbers; incoming-call control.
#include <cstdio>

#include "sim/config_schema.h"

namespace kvx::sim {
namespace {

void addDigitalPort(std::vector<ReplyLine>& schema, std::string_view port) {
    addSection(schema, "digital " + std::string(port),
               {
                   {"self_address:", ""},
                   {"arrive_transfer:", "0"},
                   {"  address:", ""},
                   {"i_number:", "0"},
                   {"global_arrive:", "1"},
                   {"no_subaddress:", "1"},
                   {"notice_number:", "3"},
                   {"hlc:", "0"},
               });
}

// "digital" is the TA side's BOD, "lan" the dial-up router's; both have the same shape.
void addBandwidthOnDemand(std::vector<ReplyLine>& schema, std::string_view keyword) {
    addSection(schema, "bod " + std::string(keyword),
               {
                   {"chanel:", "0"},
                   {"rc_bod:", "0"},
                   {"tput_bod", kHeading},
                   {"  active:", "0"},
                   {"  add_eva_dir:", "0"},
                   {"  add_stand_rate:", "80"},
                   {"  add_eva_time:", "30"},
                   {"  add_min_time:", "12"},
                   {"  del_eva_dir:", "0"},
                   {"  del_stand_rate:", "40"},
                   {"  del_eva_time:", "30"},
                   {"  del_min_time:", "12"},
               });
    // The two answer sets are bit sets: bit 0 add a channel, bit 1 callback request, bit 2 delete a channel.
    addSection(schema, "bacp " + std::string(keyword),
               {
                   {"bacp", kHeading},
                   {"  active:", "0"},
                   {"  depart chanel:", "7"},
                   {"  arrive chanel:", "7"},
               });
}

void addAnalogPort(std::vector<ReplyLine>& schema, std::string_view port) {
    addSection(schema, "analog " + std::string(port),
               {
                   {"self_address:", ""},
                   {"arrive_transfer:", "0"},
                   {"  address:", ""},
                   {"  talky:", "0"},
                   {"i_number:", "0"},
                   {"display:", "0"},
                   {"global_arrive:", "1"},
                   {"no_subaddress:", "1"},
                   {"notice_number:", "3"},
                   {"callwaiting:", "0"},
                   {"dial_time:", "4"},
                   {"port_mode:", "0"},
                   {"ring_sound:", "0"},
                   {"sel_signal:", "0"},
                   {"disc_signal:", "0"},
                   {"hlc:", "1"},
               });
}

std::string entryKey(int entry) {
    char key[8];
    std::snprintf(key, sizeof key, "%02d:", entry);
    return key;
}

// Ten numbered entries "00:" to "09:" (or "10:" to "19:") in one section.
void addEntries(std::vector<ReplyLine>& schema, const std::string& section, int first, const std::string& initial) {
    for (int entry = first; entry < first + 10; ++entry) schema.push_back({section, entryKey(entry), initial});
}

}  // namespace

void addPortSections(std::vector<ReplyLine>& schema) {
    for (const auto port : {"data", "usb", "lan"}) addDigitalPort(schema, port);
    addSection(schema, "digital common",
               {
                   {"dig_arrive:", "0"},
                   {"piafs:", "0"},
                   {"disc_time:", "10"},
                   {"used_port:", "0"},
                   {"network:", "0"},
               });
    addBandwidthOnDemand(schema, "digital");
    addBandwidthOnDemand(schema, "lan");
    // Limits are value "/" period (0 a day, 1 a week, 2 a month); the count is count "/" minutes.
    addSection(schema, "conn_rest",
               {
                   {"charge:", "0/2"},
                   {"time:", "0/2"},
                   {"number:", "0/60"},
                   {"clr_day:", "0:0"},
                   {"clr_week:", "0"},
                   {"clr_mon:", "1"},
               });
    addSection(schema, "auto", {{"connect:", "0"}, {"select:", "1"}, {"redial:", "0"}});

    for (const auto port : {"tel1", "tel2", "tel3"}) addAnalogPort(schema, port);
    addSection(schema, "analog common",
               {
                   {"delay:", "3"},
                   {"ring_freq:", "16"},
                   {"ring_service:", "0"},
                   {"ring_select:", "0"},
                   {"trouble:", "0"},
               });
    addEntries(schema, "shortnum num1", 0, "");
    addEntries(schema, "shortnum num2", 10, "");

    // A rule is seven numbers: the precedence of TEL1, TEL2, TEL3, DATA, USB, LAN (0 precede, 1 normal,
    // 2 delay, 3 reject) and the ring pattern (0 to 2). A registered entry is its number and its rule; an
    // unregistered one shows "---" as its number.
    addSection(schema, "arrive basic", {{"default:", "1 1 1 1 1 1 0"}, {"noid:", "1 1 1 1 1 1 0"}});
    addEntries(schema, "arrive num1", 0, "--- 1 1 1 1 1 1 0");
    addEntries(schema, "arrive num2", 10, "--- 1 1 1 1 1 1 0");
    addSection(schema, "i_number", {{"active:", "0"}});
}

}  // namespace kvx::sim
