/*
 * Registers the mail-check and RIP settings in two tables. addMailAndRipSections adds their show
 * sections with factory values, and addMailAndRipCommands adds the set commands that write them.
 * Each command row names a section and key that the sections added here hold, using the same
 * account names and interface list. Each mail account gets a section of its own, "mail 1" to "mail
 * 4", while the three RIP interfaces share the section "rip", with a heading line per interface.
 */
#include "sim/mail_rip_schema.h"

#include <array>
#include <string>

#include "sim/set_commands.h"

namespace kvx::sim {
namespace {

constexpr int kMailAccounts = 4;
constexpr std::array<std::string_view, 3> kRipInterfaces{"lan0", "lan1", "wan0"};

// Both functions build the account section name through this, so the sections and the command rows
// for account 2 meet in section "mail 2".
std::string mailAccountSection(int account) { return "mail " + std::to_string(account); }

}  // namespace

void addMailAndRipSections(std::vector<ReplyLine>& schema) {
    addSection(schema, "mail", {{"active:", "0"}, {"interval:", "10"}, {"unit:", "0"}});
    for (int account = 1; account <= kMailAccounts; ++account) {
        addSection(schema, mailAccountSection(account),
                   {{"acount:", ""}, {"server:", ""}, {"user_id:", ""}, {"password:", ""}, {"apop:", "0"}});
    }
    for (const auto interface : kRipInterfaces) {
        // The interface name is a heading line of its own. The indented keys are then added with
        // the interface as the last argument, the same value the rip command rows carry as their
        // last field, which ties the three blocks' otherwise identical keys to their interface.
        addSection(schema, "rip", {{interface, kHeading}});
        addSection(schema, "rip",
                   {{"  control:", interface == "lan0" ? "1" : "0"}, {"  security:", "0"}, {"  key:", ""}},
                   interface);
    }
}

void addMailAndRipCommands(std::vector<SetCommandRow>& table) {
    table.insert(table.end(), {
                                  {"mail active", "mail", "active:", onOff()},
                                  {"mail interval", "mail", "interval:", numberIn(0, 999)},
                                  {"mail unit", "mail", "unit:", oneOf("min hour day")},
                              });
    // Five rows are added per account. For account 3 they are "mail acount 3" through "mail apop
    // 3", and all of them write section "mail 3".
    for (int account = 1; account <= kMailAccounts; ++account) {
        const std::string n = std::to_string(account);
        const std::string section = mailAccountSection(account);
        table.insert(table.end(), {
                                      {"mail acount " + n, section, "acount:", textUpTo(64)},
                                      {"mail server " + n, section, "server:", textUpTo(64)},
                                      {"mail user_id " + n, section, "user_id:", textUpTo(64)},
                                      {"mail password " + n, section, "password:", textUpTo(32)},
                                      {"mail apop " + n, section, "apop:", onOff()},
                                  });
    }
    // The rip rows keep the key's two-space indentation so that they match the indented keys added
    // to the rip section.
    for (const auto interface : kRipInterfaces) {
        const std::string name(interface);
        table.insert(table.end(), {
                                      {"rip control " + name, "rip",
                                       "  control:", oneOf("disable rip rip2 cmprip2 static"), name},
                                      {"rip security " + name, "rip", "  security:", onOff(), name},
                                      {"rip key " + name, "rip", "  key:", textUpTo(16), name},
                                  });
    }
}

}  // namespace kvx::sim
