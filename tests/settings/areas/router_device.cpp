/*
 * Registers a canned reply for each of the seven router-area show commands on a ScriptedExchange,
 * so tests read router settings from text shaped like a device's output. Each reply repeats the
 * command as its first line and then gives CRLF-ended "key: value" lines, with sub-keys indented
 * two spaces under a block line that ends in a colon.
 */
#include "router_device.h"

namespace kvx::settings::testing {

// Every reply carries every key the area reads, and the values differ between the two DHCP groups
// and between the WEP keys, so a parse that mixes up blocks or indexes shows in the results.
void AnswerRouterShows(ScriptedExchange& exchange) {
    // The matched command ends in CR alone, while every reply line ends in CRLF.
    exchange.answer("show router\r",
                    "show router\r\n"
                    "router:\r\n"
                    "  lan0: 192.168.0.1/24\r\n"
                    "  lan1: 0.0.0.0/16\r\n"
                    "name: \x83\x8B\x81\x5B\x83\x5E-1\r\n"
                    "ip_filter: 1\r\n"
                    "action: 1\r\n"
                    "nat: 1\r\n"
                    "ip_masq:\r\n"
                    "  active: 1\r\n"
                    "  address: 0.0.0.0\r\n"
                    "switch: 1\r\n"
                    "beep: 1\r\n"
                    "default_route:\r\n"
                    "  gateway: 192.168.0.254\r\n"
                    "admin_password: secret\r\n");
    // A reply can be as short as the echo plus a single key.
    exchange.answer("show ether\r", "show ether\r\nmode: 2\r\n");
    // Key names are kept exactly as the reply spells them; key2 is left empty, and key1 and key3
    // carry a lowercase and an uppercase hex prefix.
    exchange.answer("show wireless\r",
                    "show wireless\r\n"
                    "ess_id: KVX-NET\r\n"
                    "chanel: 11\r\n"
                    "rts: 2000\r\n"
                    "flagm: 1500\r\n"
                    "mac_filter: 1\r\n"
                    "security:\r\n"
                    "  active: 1\r\n"
                    "  number: 2\r\n"
                    "  key0: abcde\r\n"
                    "  key1: 0x0123456789\r\n"
                    "  key2: \r\n"
                    "  key3: 0XABCDEFabcd\r\n");
    // Both DHCP groups are answered with the same key layout; lan0 is active and has a range and a
    // domain name.
    exchange.answer("show dhcps lan0\r",
                    "show dhcps lan0\r\n"
                    "active: 1\r\n"
                    "range_address:\r\n"
                    "  start: 192.168.0.2\r\n"
                    "  end: 192.168.0.100\r\n"
                    "lease_time: 24\r\n"
                    "domain_name: example.jp\r\n"
                    "dns_address:\r\n"
                    "  pri_address: 0.0.0.0\r\n"
                    "  sec_address: 0.0.0.0\r\n"
                    "default_address: 192.168.0.1\r\n");
    // lan1 is inactive, has an empty domain_name and sets only the primary DNS address.
    exchange.answer("show dhcps lan1\r",
                    "show dhcps lan1\r\n"
                    "active: 0\r\n"
                    "range_address:\r\n"
                    "  start: 0.0.0.0\r\n"
                    "  end: 0.0.0.0\r\n"
                    "lease_time: 72\r\n"
                    "domain_name: \r\n"
                    "dns_address:\r\n"
                    "  pri_address: 10.0.0.53\r\n"
                    "  sec_address: 0.0.0.0\r\n"
                    "default_address: 0.0.0.0\r\n");
    exchange.answer("show dns\r",
                    "show dns\r\n"
                    "forwarding: 1\r\n"
                    "dns_address:\r\n"
                    "  pri_address: 192.168.0.253\r\n"
                    "  sec_address: 0.0.0.0\r\n");
    // Here active, info and notice are 1 and debug is 0, so a reader that swaps the level flags
    // gives different values.
    exchange.answer("show syslog\r",
                    "show syslog\r\n"
                    "active: 1\r\n"
                    "debug: 0\r\n"
                    "info: 1\r\n"
                    "notice: 1\r\n"
                    "address: 192.168.0.10\r\n"
                    "facility: 16\r\n");
}

}  // namespace kvx::settings::testing
