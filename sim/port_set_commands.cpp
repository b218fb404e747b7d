// The one-field set commands of the telephone side: digital ports, BOD, automatic connection, analog ports.
// The port or BOD keyword sits inside the command words ("digital hlc usb 50", "bod chanel lan 1").
#include "sim/set_commands.h"

namespace kvx::sim {
namespace {

// A telephone number with an optional sub-address after "*".
constexpr ValueCheck kPhoneNumber = textUpTo(52);
// The digital and analog "hlc" commands share this check, so both accept the same range, 0 to 127.
constexpr ValueCheck kHlcCode = numberIn(0, 127);
// Shared by the digital and analog i_number commands, so both accept the same four words.
constexpr ValueCheck kINumber = oneOf("both contract add1 add2");
constexpr ValueCheck kNoticeNumber = oneOf("disable contract address net");

// Adds one row for each field of section "digital <port>", with the port keyword last in the
// command words. For example, port "usb" gives "digital hlc usb", which writes "hlc:" in section
// "digital usb". The section name and keys must match the ones port_schema.cpp builds, including
// the leading spaces of the indented "  address:" line.
void addDigitalPortCommands(std::vector<SetCommandRow>& table, const std::string& port) {
    const std::string section = "digital " + port;
    table.insert(table.end(), {
                                  {"digital self_address " + port, section, "self_address:", kPhoneNumber},
                                  {"digital arrive_transfer address " + port, section, "  address:", kPhoneNumber},
                                  {"digital arrive_transfer " + port, section, "arrive_transfer:", onOff()},
                                  {"digital i_number " + port, section, "i_number:", kINumber},
                                  {"digital global_arrive " + port, section, "global_arrive:", onOff()},
                                  {"digital no_subaddress " + port, section, "no_subaddress:", onOff()},
                                  {"digital notice_number " + port, section, "notice_number:", kNoticeNumber},
                                  {"digital hlc " + port, section, "hlc:", kHlcCode},
                              });
}

// Adds the BOD rows for keyword "digital" or "lan". The tput_bod rows write the indented fields
// under the "tput_bod" heading of section "bod <keyword>". Only "bacp active" is set here. The
// bacp answer bits "depart chanel" and "arrive chanel" are changed through the compound bacp
// commands instead.
void addBandwidthCommands(std::vector<SetCommandRow>& table, const std::string& keyword) {
    const std::string bod = "bod " + keyword;
    // The trailing space lets the field word follow directly, as in "bod tput_bod add_eva_time
    // lan", which takes 1 to 255.
    const std::string tput = "bod tput_bod ";
    // The add and del directions accept the same four words.
    constexpr ValueCheck kDirection = oneOf("both send recv disable");
    table.insert(table.end(), {
                                  {"bod chanel " + keyword, bod, "chanel:", oneOf("2 1")},
                                  {"bod rc_bod " + keyword, bod, "rc_bod:", oneOf("disable depart arrive both")},
                                  {tput + "active " + keyword, bod, "  active:", onOff()},
                                  {tput + "add_eva_dir " + keyword, bod, "  add_eva_dir:", kDirection},
                                  {tput + "add_stand_rate " + keyword, bod, "  add_stand_rate:", numberIn(0, 100)},
                                  {tput + "add_eva_time " + keyword, bod, "  add_eva_time:", numberIn(1, 255)},
                                  {tput + "add_min_time " + keyword, bod, "  add_min_time:", numberIn(1, 255)},
                                  {tput + "del_eva_dir " + keyword, bod, "  del_eva_dir:", kDirection},
                                  {tput + "del_stand_rate " + keyword, bod, "  del_stand_rate:", numberIn(0, 100)},
                                  {tput + "del_eva_time " + keyword, bod, "  del_eva_time:", numberIn(1, 255)},
                                  {tput + "del_min_time " + keyword, bod, "  del_min_time:", numberIn(1, 255)},
                                  {"bacp active " + keyword, "bacp " + keyword, "  active:", onOff()},
                              });
}

// Follows the digital pattern for tel1 to tel3. The forward prefix builds three commands: "analog
// arrive_transfer tel1" for the switch, and the "address" and "talky" forms for the indented
// fields beneath it.
void addAnalogPortCommands(std::vector<SetCommandRow>& table, const std::string& port) {
    const std::string section = "analog " + port;
    const std::string forward = "analog arrive_transfer ";
    table.insert(table.end(), {
                                  {"analog self_address " + port, section, "self_address:", kPhoneNumber},
                                  {forward + "address " + port, section, "  address:", kPhoneNumber},
                                  {forward + "talky " + port, section, "  talky:", numberIn(0, 3)},
                                  {forward + port, section, "arrive_transfer:", onOff()},
                                  {"analog i_number " + port, section, "i_number:", kINumber},
                                  {"analog display " + port, section, "display:", oneOf("disable nd cd fax")},
                                  {"analog global_arrive " + port, section, "global_arrive:", onOff()},
                                  {"analog no_subaddress " + port, section, "no_subaddress:", onOff()},
                                  {"analog notice_number " + port, section, "notice_number:", kNoticeNumber},
                                  {"analog callwaiting " + port, section, "callwaiting:", oneOf("disable ntt pseudo")},
                                  {"analog dial_time " + port, section, "dial_time:", numberIn(3, 15)},
                                  {"analog port_mode " + port, section, "port_mode:", oneOf("voice audio")},
                                  {"analog ring_sound " + port, section, "ring_sound:", oneOf("ring1 ring2 ring3")},
                                  {"analog sel_signal " + port, section, "sel_signal:", oneOf("pb 10pps 20pps")},
                                  {"analog disc_signal " + port, section, "disc_signal:", onOff()},
                                  {"analog hlc " + port, section, "hlc:", kHlcCode},
                              });
}

}  // namespace

// Appends the single-field rows of the telephone side. The conn_rest charge, time, number and
// clr_day values are left to the compound commands, as are the short numbers and the arrive
// entries. The common settings have no port keyword.
void addPortSetCommands(std::vector<SetCommandRow>& table) {
    // Adds eight rows for each of the three ports.
    for (const auto port : {"data", "usb", "lan"}) addDigitalPortCommands(table, port);
    table.insert(table.end(), {
                                  {"digital dig_arrive", "digital common", "dig_arrive:", oneOf("data usb")},
                                  {"digital piafs", "digital common", "piafs:", oneOf("32k 64k_v20 64k_v21")},
                                  {"digital disc_time", "digital common", "disc_time:", numberIn(0, 255)},
                                  {"digital used_port", "digital common", "used_port:", oneOf("data usb")},
                                  {"digital network", "digital common", "network:", oneOf("disable send recv")},
                              });
    // Adds twelve rows for the digital keyword and twelve for the lan keyword.
    addBandwidthCommands(table, "digital");
    addBandwidthCommands(table, "lan");
    // The schema defaults, clr_week "0", clr_mon "1" and select "1", lie inside these ranges.
    table.insert(table.end(), {
                                  {"conn_rest clr_week", "conn_rest", "clr_week:", numberIn(0, 6)},
                                  {"conn_rest clr_mon", "conn_rest", "clr_mon:", numberIn(1, 31)},
                                  {"auto connect", "auto", "connect:", oneOf("manual auto")},
                                  {"auto select", "auto", "select:", numberIn(1, 4)},
                                  {"auto redial", "auto", "redial:", onOff()},
                              });
    // Adds sixteen rows for each of TEL1 to TEL3.
    for (const auto port : {"tel1", "tel2", "tel3"}) addAnalogPortCommands(table, port);
    // The defaults of delay ("3") and ring_freq ("16") lie inside their ranges, 0 to 9 and 16 to
    // 30.
    table.insert(table.end(), {
                                  {"analog delay", "analog common", "delay:", numberIn(0, 9)},
                                  {"analog ring_freq", "analog common", "ring_freq:", numberIn(16, 30)},
                                  {"analog ring_service", "analog common", "ring_service:", oneOf("ntt pseudo")},
                                  {"analog ring_select", "analog common", "ring_select:", oneOf("ring1 ring2 ring3")},
                                  {"analog trouble", "analog common", "trouble:", oneOf("ntt pseudo")},
                                  {"i_number active", "i_number", "active:", onOff()},
                              });
}

}  // namespace kvx::sim
