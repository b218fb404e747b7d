/*
 * Holds the read-only protocol and service-name tables that the table dialogs check protocol and
 * port text against. The TCP and UDP tables are each built once, on first use, by joining a shared
 * head, a protocol-specific middle, a shared tail and a protocol-specific end, so rows common to
 * both are written only once. NamesEntryOf uses a table only to decide whether a text names one of
 * its entries; the numbers are never read there.
 */
#include "settings/areas/service_names.h"

#include <algorithm>

#include "link/text_ops.h"

namespace kvx::settings {
namespace {

// The rows both service tables share up to "talk"; the TCP and UDP tables differ around it.
constexpr NamedNumber kCommonHead[] = {
    {"*", 65535},        {"tcpmux", 1},        {"rje", 5},
    {"echo", 7},         {"discard", 9},       {"systat", 11},
    {"daytime", 13},     {"qotd", 17},         {"chargen", 19},
    {"ftpdata", 20},     {"ftp", 21},          {"telnet", 23},
    {"smtp", 25},        {"time", 37},         {"nameserver", 42},
    {"whois", 43},       {"auditd", 48},       {"domain", 53},
    {"tacacs_ds", 65},   {"dhcps", 67},        {"dhcpc", 68},
    {"tftp", 69},        {"gopher", 70},       {"finger", 79},
    {"www", 80},         {"kerberos", 88},     {"pop2", 109},
    {"pop3", 110},       {"sunrpc", 111},      {"ident", 113},
    {"nntp", 119},       {"ntp", 123},         {"loc-srv", 135},
    {"netbios_ns", 137}, {"netbios_dgm", 138}, {"netbios_ssn", 139},
    {"imap2", 143},      {"snmp", 161},        {"snmptrap", 162},
    {"bgp", 179},        {"irc", 194},         {"at_rtmp", 201},
    {"at_nbp", 202},     {"at_3", 203},        {"at_echo", 204},
    {"at_5", 205},       {"at_zis", 206},      {"at_7", 207},
    {"at_8", 208},       {"imap3", 220},       {"ldap", 389},
    {"netware_ip", 396}, {"timbuktu", 407},    {"mobileip_agent", 434},
    {"mobilip_mn", 435}, {"https", 443},       {"microsoft-ds", 445},
    {"kpasswd", 464},    {"isakmp", 500},
};
constexpr NamedNumber kTcpMiddle[] = {{"exec", 512}, {"login", 513}, {"printer", 515}, {"talk", 517}};
// Unlike TCP's middle, UDP's has biff, who and syslog, and adds route; both keep printer and talk.
constexpr NamedNumber kUdpMiddle[] = {{"biff", 512},    {"who", 513},  {"syslog", 514},
                                      {"printer", 515}, {"talk", 517}, {"route", 520}};
constexpr NamedNumber kCommonTail[] = {
    {"uucp", 540}, {"klogin", 543}, {"kshell", 544}, {"afpovertcp", 548}, {"ldaps", 636},
    {"doom", 666}, {"wins", 1512},  {"l2tp", 1701},  {"pptp", 1723},
};
constexpr NamedNumber kTcpEnd[] = {
    {"msmq", 1801}, {"knetd", 2053}, {"msft-gc", 3268}, {"msft-gc-ssl", 3269}, {"ms-wbt-server", 3389}};
// The two ends differ only in their second row: knetd 2053 for TCP, wlbs 2054 for UDP.
constexpr NamedNumber kUdpEnd[] = {
    {"msmq", 1801}, {"wlbs", 2054}, {"msft-gc", 3268}, {"msft-gc-ssl", 3269}, {"ms-wbt-server", 3389}};

// Copies the four arrays into one vector in argument order, with each array's length deduced at
// compile time; for TCP that is 59 + 4 + 9 + 5 = 77 rows, for UDP 59 + 6 + 9 + 5 = 79.
template <std::size_t A, std::size_t B, std::size_t C, std::size_t D>
std::vector<NamedNumber> Joined(const NamedNumber (&a)[A], const NamedNumber (&b)[B],
                                const NamedNumber (&c)[C], const NamedNumber (&d)[D]) {
    std::vector<NamedNumber> rows(std::begin(a), std::end(a));
    rows.insert(rows.end(), std::begin(b), std::end(b));
    rows.insert(rows.end(), std::begin(c), std::end(c));
    rows.insert(rows.end(), std::begin(d), std::end(d));
    return rows;
}

}  // namespace

const std::vector<NamedNumber>& ProtocolNames() {
    // Each TCP variant is 6 plus its flag times 256: tcpfin 262 = 256 + 6, tcpsyn 518 = 512 + 6,
    // tcprst 1030 = 1024 + 6, established 4102 = 4096 + 6.
    static const std::vector<NamedNumber> rows = {
        {"*", 65535},    {"icmp", 1},     {"tcp", 6},       {"udp", 17},
        {"tcpfin", 262}, {"tcpsyn", 518}, {"tcprst", 1030}, {"established", 4102},
    };
    return rows;
}

const std::vector<NamedNumber>& TcpServiceNames() {
    // The function-local static is built on the first call, and the returned reference stays valid
    // for the rest of the program.
    static const std::vector<NamedNumber> rows = Joined(kCommonHead, kTcpMiddle, kCommonTail, kTcpEnd);
    return rows;
}

const std::vector<NamedNumber>& UdpServiceNames() {
    static const std::vector<NamedNumber> rows = Joined(kCommonHead, kUdpMiddle, kCommonTail, kUdpEnd);
    return rows;
}

bool NamesEntryOf(const std::vector<NamedNumber>& table, std::string_view text) {
    return std::any_of(table.begin(), table.end(), [text](const NamedNumber& row) {
        // Only a nonzero FindText result counts, and the row's number is ignored, so "www" passes
        // because of its name and not because of port 80.
        return link::FindText(text, row.name, link::kFindFirstWord) != 0;
    });
}

}  // namespace kvx::settings
