// The table dialogs without a window: the protocol and service-name tables, the MAC address rule, the checks
// of "追加" in their order with their messages, the exact bytes of each add, delete and clear command, the
// titles, and the "登録情報" text cut out of a show reply.
#include "settings/areas/table_dialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "settings/areas/service_names.h"
#include "settings/areas/table_listing.h"
#include "settings/engine/operating_modes.h"

namespace kvx::settings {
namespace {

// Returns the number of the row with this name, or -1 when the table has no such row, so -1 in the
// expectations below means the name belongs only to the other table.
int PortOf(const std::vector<NamedNumber>& table, std::string_view name) {
    for (const auto& row : table) {
        if (row.name == name) return row.number;
    }
    return -1;
}

// Looks up a table dialog by name and records a failure naming it when the lookup gives null.
const TableDialog& Dialog(std::string_view name) {
    const TableDialog* dialog = FindTableDialog(name);
    EXPECT_NE(dialog, nullptr) << name;
    return *dialog;
}

// Pins the table sizes (77 TCP names, 79 UDP names, 8 protocols), the first and last TCP rows, and
// sample ports; "*" stands for 65535 in both service tables.
TEST(ServiceNames, TablesHoldTheirRowsInOrder) {
    const auto& tcp = TcpServiceNames();
    const auto& udp = UdpServiceNames();
    EXPECT_EQ(tcp.size(), 77u);
    EXPECT_EQ(udp.size(), 79u);
    EXPECT_EQ(ProtocolNames().size(), 8u);
    EXPECT_EQ(tcp.front().name, "*");
    EXPECT_EQ(tcp.back().name, "ms-wbt-server");
    const struct {
        const char* name;
        int tcp;
        int udp;
    } rows[] = {
        {"*", 65535, 65535},   {"ftpdata", 20, 20},   {"www", 80, 80},
        {"tacacs_ds", 65, 65}, {"loc-srv", 135, 135}, {"at_3", 203, 203},
        {"exec", 512, -1},     {"login", 513, -1},    {"biff", -1, 512},
        {"who", -1, 513},      {"syslog", -1, 514},   {"route", -1, 520},
        {"knetd", 2053, -1},   {"wlbs", -1, 2054},    {"ms-wbt-server", 3389, 3389},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(PortOf(tcp, row.name), row.tcp) << row.name;
        EXPECT_EQ(PortOf(udp, row.name), row.udp) << row.name;
    }
    // UDP: "syslog" right after "who", "route" right after "talk", "wlbs" where TCP has "knetd".
    const auto at = [](const std::vector<NamedNumber>& table, std::string_view name) {
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (table[i].name == name) return i;
        }
        return table.size();
    };
    EXPECT_EQ(at(udp, "syslog"), at(udp, "who") + 1);
    EXPECT_EQ(at(udp, "route"), at(udp, "talk") + 1);
    // The UDP table holds wlbs two rows further down than the TCP table holds knetd.
    EXPECT_EQ(at(udp, "wlbs"), at(tcp, "knetd") + 2);
    // Protocol names carry numbers too, such as 518 for tcpsyn and 4102 for established.
    EXPECT_EQ(PortOf(ProtocolNames(), "tcpsyn"), 518);
    EXPECT_EQ(PortOf(ProtocolNames(), "established"), 4102);
}

// A lookup matches the text's first word against the names without regard to case; "wwwx" is one
// longer word and finds nothing, and syslog is in the UDP table only.
TEST(ServiceNames, ANameIsTheTextsFirstWordIgnoringCase) {
    EXPECT_TRUE(NamesEntryOf(TcpServiceNames(), "www"));
    EXPECT_TRUE(NamesEntryOf(TcpServiceNames(), "WWW"));
    EXPECT_TRUE(NamesEntryOf(TcpServiceNames(), "www extra"));  // the dialogs refuse the blank themselves
    EXPECT_FALSE(NamesEntryOf(TcpServiceNames(), "wwwx"));
    EXPECT_FALSE(NamesEntryOf(TcpServiceNames(), "syslog"));
    EXPECT_TRUE(NamesEntryOf(UdpServiceNames(), "syslog"));
}

// IsValidMacAddress returns 0 for a valid address and 1 otherwise; valid means exactly 17
// characters, six pairs of hex digits of either case joined by dashes.
TEST(MacAddressRule, ExactlySixHexPairsJoinedByDashes) {
    const struct {
        const char* text;
        int result;
    } cases[] = {
        {"00-80-6d-90-70-01", 0},  {"00-80-6D-90-70-AB", 0}, {"aB-cD-eF-01-23-45", 0},
        {"00:80:6d:90:70:01", 1},   // colons
        {"00-80-6d-90-70-0", 1},    // 16 characters
        {"00-80-6d-90-70-011", 1},  // 18 characters: trailing characters are not sent
        {"0-80-6d-90-70-011", 1},   // a first pair of one digit
        {"0g-80-6d-90-70-01", 1},  {"00-80-6d-90-70- 1", 1}, {"", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidMacAddress(c.text), c.result) << c.text;
}

// The five dialogs come in a fixed order; each shows with "show <name>\r" and clears with "<name>
// del 99\r", and its check order lists each field exactly once, with field names of lowercase
// letters and dashes.
TEST(TableDialogs, EveryDialogNamesItsTableFieldsAndChecksOnce) {
    const char* const names[] = {"nat", "ipfilter", "macfilter", "routing", "host"};
    ASSERT_EQ(TableDialogs().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const auto& dialog = TableDialogs()[i];
        EXPECT_EQ(dialog.name, names[i]);
        EXPECT_EQ(TableShowCommand(dialog), "show " + dialog.name + "\r");
        EXPECT_EQ(TableClearCommand(dialog), dialog.name + " del 99\r");
        EXPECT_EQ(dialog.checkOrder.size(), dialog.fields.size()) << dialog.name;
        for (const auto& field : dialog.fields) {
            EXPECT_EQ(std::count(dialog.checkOrder.begin(), dialog.checkOrder.end(), field.name), 1)
                << field.name;
            EXPECT_THAT(field.name, ::testing::MatchesRegex("[a-z-]+"));
        }
    }
    // A name outside the five finds no dialog.
    EXPECT_EQ(FindTableDialog("dns"), nullptr);
}

// An add command is "<name> add <number>" followed by the values in each dialog's own argument
// order and a CR; the number is sent as an integer, so "064" goes out as 64, while values such as
// "Who" and the MAC address keep their case.
TEST(TableDialogs, AddCommandsCarryTheirArgumentsInCommandOrder) {
    const struct {
        const char* dialog;
        const char* number;
        TableValues values;
        const char* command;
    } cases[] = {
        {"nat",
         "3",
         {{"lan-address", "192.168.0.10"}, {"port", "www"}, {"protocol", "tcp"}, {"wan-address", "*"}},
         "nat add 3 192.168.0.10 www tcp *\r"},
        {"ipfilter",
         "064",
         {{"action", "restrict"},
          {"route", "wan0"},
          {"direction", "inout"},
          {"source-address", "192.168.0.0/24"},
          {"source-port", "1024"},
          {"protocol", "established"},
          {"destination-address", "*"},
          {"destination-port", "Who"}},
         "ipfilter add 64 restrict wan0 inout 192.168.0.0/24 1024 established * Who\r"},
        {"macfilter", "1", {{"mac-address", "00-80-6D-90-70-aB"}}, "macfilter add 1 00-80-6D-90-70-aB\r"},
        {"routing",
         "5",
         {{"destination", "10.1.0.0/16"}, {"gateway", "192.168.0.254"}, {"route", "lan0"}},
         "routing add 5 10.1.0.0/16 192.168.0.254 lan0\r"},
        {"host",
         "32",
         {{"address", "192.168.0.9"}, {"host-name", "printer.local"}},
         "host add 32 192.168.0.9 printer.local\r"},
    };
    for (const auto& c : cases) {
        const auto result = TableAddCommand(Dialog(c.dialog), c.number, c.values);
        // A refused add prints its message in place of the command, so a failure shows why it was
        // refused.
        EXPECT_EQ(result.command.value_or("<refused: " + result.message + ">"), c.command);
        // The delete command is built from the same number, normalized the same way through
        // std::stoi.
        const auto deleted = TableDeleteCommand(Dialog(c.dialog), c.number);
        EXPECT_EQ(deleted.command.value_or("<refused>"),
                  std::string(c.dialog) + " del " + std::to_string(std::stoi(c.number)) + "\r");
    }
}

// Starting from a valid entry, one value at a time is made bad: the message names that value, and with all
// of them bad at once the first in check order wins.
TEST(TableDialogs, AddChecksInOrderWithEachItemsMessage) {
    // Valid bases; each case lays its bad values over one, and when several are bad the message
    // shows which item the dialog checks first.
    const TableValues nat = {
        {"lan-address", "192.168.0.10"}, {"port", "80"}, {"protocol", "udp"}, {"wan-address", "*"}};
    const TableValues filter = {{"action", "pass"},
                                {"route", "lan0"},
                                {"direction", "in"},
                                {"source-address", "*"},
                                {"source-port", "*"},
                                {"protocol", "*"},
                                {"destination-address", "10.0.0.1"},
                                {"destination-port", "*"}};
    // The cases pin the number limits (nat and host refuse 33, ipfilter refuses 0 and 65,
    // macfilter refuses 65, nat refuses an empty number) and the order among items: for nat,
    // protocol before LAN address before port; for ipfilter, action before route, and direction
    // and protocol before source address before source port.
    const struct {
        const char* dialog;
        const char* number;
        TableValues base;
        std::vector<std::pair<std::string, std::string>> bad;  // applied together
        const char* message;
    } cases[] = {
        {"nat", "33", nat, {}, "番号の入力に間違いがあります。"},
        {"nat", "", nat, {}, "番号の入力に間違いがあります。"},
        {"nat", "1", nat, {{"protocol", ""}, {"lan-address", ""}}, "プロトコルの入力に間違いがあります。"},
        {"nat",
         "1",
         nat,
         {{"lan-address", ""}, {"port", "x"}},
         "ＬＡＮ０（ＬＡＮ１）ＩＰアドレスの入力に間違いがあります。"},
        {"nat",
         "1",
         nat,
         {{"lan-address", "*"}},
         "ＬＡＮ０（ＬＡＮ１）ＩＰアドレスの入力に間違いがあります。"},
        {"nat", "1", nat, {{"port", "www x"}}, "ポート番号の入力に間違いがあります。"},
        {"nat", "1", nat, {{"port", ""}}, "ポート番号の入力に間違いがあります。"},
        {"nat", "1", nat, {{"wan-address", "1.2.3"}}, "ＷＡＮ０ＩＰアドレスの入力に間違いがあります。"},
        {"ipfilter", "0", filter, {}, "番号の入力に間違いがあります。"},
        {"ipfilter", "65", filter, {}, "番号の入力に間違いがあります。"},
        {"ipfilter", "1", filter, {{"action", ""}, {"route", ""}}, "動作の入力に間違いがあります。"},
        {"ipfilter", "1", filter, {{"route", "lan2"}}, "経路名の入力に間違いがあります。"},
        {"ipfilter",
         "1",
         filter,
         {{"direction", ""}, {"source-address", ""}},
         "方向の入力に間違いがあります。"},
        {"ipfilter",
         "1",
         filter,
         {{"protocol", ""}, {"source-address", ""}},
         "プロトコルの入力に間違いがあります。"},
        {"ipfilter",
         "1",
         filter,
         {{"source-address", ""}, {"source-port", ""}},
         "送信元情報のＩＰアドレスの入力に間違いがあります。"},
        {"ipfilter",
         "1",
         filter,
         {{"source-port", "a\rb"}},
         "送信元情報のポート番号の入力に間違いがあります。"},
        {"ipfilter",
         "1",
         filter,
         {{"destination-address", ""}},
         "宛先情報のＩＰアドレスの入力に間違いがあります。"},
        {"ipfilter",
         "1",
         filter,
         {{"destination-port", std::string(65, '1')}},
         "宛先情報のポート番号の入力に間違いがあります。"},
        {"macfilter", "65", {{"mac-address", "00-00-00-00-00-00"}}, {}, "番号の入力に間違いがあります。"},
        {"macfilter",
         "1",
         {{"mac-address", "00-00-00-00-00-00 x"}},
         {},
         "ＭＡＣアドレスの入力に間違いがあります。"},
        {"routing",
         "1",
         {{"gateway", "1.1.1.1"}, {"route", "lan1"}},
         {{"destination", ""}},
         "宛先アドレスの入力に間違いがあります。"},
        {"routing",
         "1",
         {{"destination", "10.0.0.0/8"}, {"route", "lan1"}},
         {},
         "ゲートウェイの入力に間違いがあります。"},
        {"routing",
         "1",
         {{"destination", "10.0.0.0/8"}, {"gateway", "1.1.1.1"}},
         {},
         "経路名の入力に間違いがあります。"},
        {"host", "33", {{"address", "1.1.1.1"}, {"host-name", "pc"}}, {}, "番号の入力に間違いがあります。"},
        {"host",
         "1",
         {{"address", "1.1.1"}, {"host-name", "pc"}},
         {},
         "ＩＰアドレスの入力に間違いがあります。"},
        {"host", "1", {{"address", "1.1.1.1"}, {"host-name", ""}}, {}, "ホスト名の入力に間違いがあります。"},
        {"host",
         "1",
         {{"address", "1.1.1.1"}, {"host-name", "pc 2"}},
         {},
         "ホスト名の入力に間違いがあります。"},
        {"host",
         "1",
         {{"address", "1.1.1.1"}, {"host-name", "pc\nhost del 99"}},
         {},
         "ホスト名の入力に間違いがあります。"},
        {"host",
         "1",
         {{"address", "1.1.1.1"}, {"host-name", std::string(65, 'h')}},
         {},
         "ホスト名の入力に間違いがあります。"},
    };
    // The cases also show that a NAT LAN address may not be "*", that a blank or a line end is
    // refused in a port or a host name, that 65 characters are too many for a port or a host name,
    // and that a routing value left out of the map is refused with its item's message.
    for (const auto& c : cases) {
        TableValues values = c.base;
        for (const auto& [name, value] : c.bad) values[name] = value;
        const auto result = TableAddCommand(Dialog(c.dialog), c.number, values);
        // The streamed command is read only when the expectation fails, that is when a command was
        // made, and then shows it.
        EXPECT_FALSE(result.command.has_value()) << c.dialog << " " << *result.command;
        EXPECT_EQ(result.message, c.message) << c.dialog;
    }
}

// Each address of the tables in the form the device takes: the static routes' destinations and the IP
// filter's addresses are networks ("/" and mask bits may follow), every other address is a plain address,
// whose mask, fifth octet or trailing dot is refused with the item's own message before anything is sent.
TEST(TableDialogs, AddressesTakeTheirOwnForm) {
    // A static route destination takes an optional "/" with mask bits: /24 passes and /33 fails,
    // and a bare trailing "/", a missing address or a fifth octet is refused.
    const TableValues route = {{"destination", "10.0.0.0"}, {"gateway", "1.1.1.1"}, {"route", "lan1"}};
    const TableValues host = {{"address", "1.1.1.1"}, {"host-name", "pc"}};
    const TableValues nat = {
        {"lan-address", "192.168.0.10"}, {"port", "80"}, {"protocol", "udp"}, {"wan-address", "*"}};
    const TableValues filter = {{"action", "pass"},      {"route", "lan0"},    {"direction", "in"},
                                {"source-address", "*"}, {"source-port", "*"}, {"protocol", "*"},
                                {"destination-address", "*"}, {"destination-port", "*"}};
    // Plain addresses (the gateway, the host address, the NAT LAN and WAN addresses) refuse a
    // mask, a fifth octet or a trailing dot; the IP filter takes a network with one "/" part, so a
    // second "/1" fails.
    const struct {
        const char* dialog;
        TableValues base;
        const char* field;
        const char* value;
        const char* message;  // empty: accepted
    } cases[] = {
        {"routing", route, "destination", "10.0.0.0/24", ""},
        {"routing", route, "destination", "10.0.0.0", ""},
        {"routing", route, "destination", "10.0.0.0/33", "宛先アドレスの入力に間違いがあります。"},
        {"routing", route, "destination", "10.0.0.0/", "宛先アドレスの入力に間違いがあります。"},
        {"routing", route, "destination", "/24", "宛先アドレスの入力に間違いがあります。"},
        {"routing", route, "destination", "10.0.0.0.0/8", "宛先アドレスの入力に間違いがあります。"},
        {"routing", route, "gateway", "1.1.1.1/24", "ゲートウェイの入力に間違いがあります。"},
        {"routing", route, "gateway", "1.1.1.1.", "ゲートウェイの入力に間違いがあります。"},
        {"host", host, "address", "1.1.1.1.1", "ＩＰアドレスの入力に間違いがあります。"},
        {"nat", nat, "lan-address", "192.168.0.10/24", "ＬＡＮ０（ＬＡＮ１）ＩＰアドレスの入力に間違いがあります。"},
        {"nat", nat, "wan-address", "10.0.0.1.", "ＷＡＮ０ＩＰアドレスの入力に間違いがあります。"},
        {"ipfilter", filter, "source-address", "192.168.0.0/24", ""},
        {"ipfilter", filter, "destination-address", "192.168.0.0/24/1",
         "宛先情報のＩＰアドレスの入力に間違いがあります。"},
        {"ipfilter", filter, "source-address", "1.2.3.4.5", "送信元情報のＩＰアドレスの入力に間違いがあります。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + c.field + " " + c.value);
        TableValues values = c.base;
        values[c.field] = c.value;
        const auto result = TableAddCommand(Dialog(c.dialog), "1", values);
        // An accepted add has an empty message, so the message and the presence of a command are
        // checked together.
        EXPECT_EQ(result.command.has_value(), std::string(c.message).empty());
        EXPECT_EQ(result.message, c.message);
    }
}

// Only the protocol "tcp" itself takes the TCP service names; every other protocol, the TCP variants among
// them, takes the UDP names ("login" is TCP's 513, "who" UDP's). A number passes whatever the protocol.
TEST(TableDialogs, PortsAreCheckedAgainstTheProtocolsServiceNames) {
    // Names match without regard to case ("WWW"), a number with letters after it ("80x") is
    // refused, and "*" passes for icmp.
    const struct {
        const char* protocol;
        const char* port;
        bool accepted;
    } cases[] = {
        {"tcp", "www", true},           {"tcp", "syslog", false},      {"udp", "syslog", true},
        {"*", "syslog", true},          {"udp", "login", false},       {"tcpsyn", "login", false},
        {"tcpsyn", "513", true},        {"tcpsyn", "who", true},       {"tcpfin", "syslog", true},
        {"tcprst", "exec", false},      {"established", "exec", false}, {"established", "biff", true},
        {"tcp", "login", true},         {"icmp", "*", true},           {"tcp", "WWW", true},
        {"tcp", "80x", false},
    };
    for (const auto& c : cases) {
        // Both port fields follow the same rule and differ only in their messages.
        for (const char* field : {"source-port", "destination-port"}) {
            SCOPED_TRACE(std::string(c.protocol) + " " + field + "=" + c.port);
            TableValues values = {{"action", "pass"},           {"route", "lan0"},
                                  {"direction", "in"},          {"source-address", "*"},
                                  {"source-port", "*"},         {"protocol", c.protocol},
                                  {"destination-address", "*"}, {"destination-port", "*"}};
            values[field] = c.port;
            const auto result = TableAddCommand(Dialog("ipfilter"), "1", values);
            EXPECT_EQ(result.command.has_value(), c.accepted);
            const std::string refusal = std::string(field) == "source-port"
                                            ? "送信元情報のポート番号の入力に間違いがあります。"
                                            : "宛先情報のポート番号の入力に間違いがあります。";
            EXPECT_EQ(result.message, c.accepted ? std::string() : refusal);
        }
    }
    // NAT: only "tcp" selects the TCP names.
    const TableValues nat = {
        {"lan-address", "10.0.0.2"}, {"port", "syslog"}, {"protocol", "tcp"}, {"wan-address", "*"}};
    // With tcp a UDP-only name such as syslog is refused for NAT; switching the protocol to udp
    // lets the same entry through.
    EXPECT_FALSE(TableAddCommand(Dialog("nat"), "1", nat).command);
    TableValues udp = nat;
    udp["protocol"] = "udp";
    EXPECT_TRUE(TableAddCommand(Dialog("nat"), "1", udp).command);
}

// Delete checks only the number: 64 is the highest ipfilter number accepted here and 65 is
// refused, host refuses 33, and a non-numeric number is reported against the field "number".
TEST(TableDialogs, DeleteChecksOnlyTheNumberAndClearNothing) {
    EXPECT_EQ(TableDeleteCommand(Dialog("ipfilter"), "64").command, "ipfilter del 64\r");
    EXPECT_EQ(TableDeleteCommand(Dialog("ipfilter"), "65").message, "番号の入力に間違いがあります。");
    EXPECT_EQ(TableDeleteCommand(Dialog("host"), "33").message, "番号の入力に間違いがあります。");
    EXPECT_EQ(TableDeleteCommand(Dialog("nat"), "x").field, "number");
    // Clear takes no arguments, so there is nothing to refuse.
    EXPECT_EQ(TableClearCommand(Dialog("nat")), "nat del 99\r");
}

// IP filter and routing titles carry the port-mapping suffix outside TA mode; the routing caption
// itself reads differently in dial-up mode than in broadband and access-point mode, and the NAT,
// MAC filter and host dialogs keep their caption unchanged.
TEST(TableDialogs, TitlesFollowTheOperatingArea) {
    EXPECT_EQ(TableDialogTitle(Dialog("ipfilter"), kModeBroadband, 0),
              "ＩＰフィルタ設定 (wan0 → LAN，lan0 → 無線LAN/USB-LAN，lan1 → 無効)");
    EXPECT_EQ(TableDialogTitle(Dialog("ipfilter"), kModeTa, 0), "ＩＰフィルタ設定");
    EXPECT_EQ(TableDialogTitle(Dialog("routing"), kModeDialup, 1),
              "スタティックルーティング設定 (wan0 → ISDN，lan0 → 無線LAN/USB-LAN，lan1 → LAN)");
    EXPECT_EQ(TableDialogTitle(Dialog("routing"), kModeBroadband, 0),
              "ルーティング設定 (wan0 → LAN，lan0 → 無線LAN/USB-LAN，lan1 → 無効)");
    EXPECT_EQ(TableDialogTitle(Dialog("routing"), kModeAccessPoint, 0),
              "ルーティング設定 (wan0 → 無効，lan0 → 無線LAN/LAN/USB-LAN，lan1 → 無効)");
    for (const char* kept : {"nat", "macfilter", "host"}) {
        EXPECT_EQ(TableDialogTitle(Dialog(kept), kModeBroadband, 0), Dialog(kept).caption);
    }
}

// The listing text drops the echoed command (with either line end), one blank line after it, the
// final line end and the prompt ("# ", "#" or ">"); it also turns CRLF into LF and converts the
// name's bytes to the text shown.
TEST(TableListing, ShowsTheTableLinesWithoutEchoAndPrompt) {
    const std::string lines =
        "No. address          name\r\n  1 192.168.0.9      \x83\x76\x83\x8a\x83\x93\x83\x5e\r\n";
    const std::string shown = "No. address          name\n  1 192.168.0.9      プリンタ";
    const struct {
        const char* name;
        std::string reply;
        std::string text;
    } cases[] = {
        {"serial", "show host\r\n" + lines + "\r\n# ", shown},
        {"telnet", "show host\r\n" + lines + "\r\n#", shown},
        {"echo ending in its CR", "show host\r\r\n" + lines + "\r\n# ", shown},
        {"echo and a blank line", "show host\r\n\r\n" + lines + "\r\n# ", shown},
        {"no echo, line end first", "\r\n" + lines + "\r\n#", shown},
        {"user level", "show host\r\n" + lines + "\r\n>", shown},
        {"no echo", lines + "\r\n#", shown},
        {"no prompt", "show host\r\n" + lines, shown},
        {"prompt only", "\r\n#", ""},
        {"short", "#", "#"},
        {"empty", "", ""},
        {"echo only", "show host\r\n\r\n#", ""},
    };
    // A reply that is only a line end and a prompt gives empty text, but a lone "#" with no line
    // end before it is kept as text.
    for (const auto& c : cases) EXPECT_EQ(TableListingText(c.reply, "show host\r"), c.text) << c.name;
}

// Sixty-four lines of over a hundred characters make more than 4095 characters of text, and all of
// it comes back, ending with the last row's "x64" and holding no CR.
TEST(TableListing, AFullTableIsShownWhole) {
    std::string reply = "show ipfilter\r\n";
    for (int n = 1; n <= 64; ++n) reply += std::string(100, 'x') + std::to_string(n) + "\r\n";
    reply += "\r\n#";
    const std::string text = TableListingText(reply, "show ipfilter\r");
    EXPECT_GT(text.size(), 4095u);
    EXPECT_THAT(text, ::testing::EndsWith("x64"));
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

}  // namespace
}  // namespace kvx::settings
