/*
 * Finds which settings fields hold passwords by looking at each area table's store rows. A row
 * counts when its command pattern, with every placeholder filled in, is recognised by
 * link::PasswordInCommand. IsSecretField and SecretFieldKeys check one table. SecretReplyKeys
 * walks the administrator table and every registered area's table, and collects the reply key and
 * block of each load row that reads a secret field.
 */
#include "settings/areas/secret_fields.h"

#include <algorithm>

#include "link/password_command.h"
#include "settings/areas/all_areas.h"
#include "settings/areas/maintenance_commands.h"

namespace kvx::settings {

namespace {

// The row's command with a stand-in for each of its values sets a password.
bool SetsPassword(const StoreRow& row) {
    // A row with no command pattern never sets a password.
    if (row.pattern.empty()) return false;
    std::string command = row.pattern;
    // Each '%' and the character after it ("%s", "%d") become "x", so "administrator password %s"
    // is tested as "administrator password x". The search resumes past the inserted "x", and a '%'
    // in the last position is left as it is.
    for (std::size_t at = command.find('%'); at != std::string::npos && at + 1 < command.size();
         at = command.find('%', at + 1))
        command.replace(at, 2, "x");
    return !link::PasswordInCommand(command).empty();
}

}  // namespace

// Fields are matched by name, so a field counts as secret when any password row of the table
// stores a field with the same name.
bool IsSecretField(const AreaTable& table, const Field& field) {
    return std::any_of(table.store.begin(), table.store.end(), [&](const StoreRow& row) {
        return SetsPassword(row) && std::any_of(row.fields.begin(), row.fields.end(),
                                                [&](const Field& f) { return f.name() == field.name(); });
    });
}

std::vector<std::string> SecretFieldKeys(const AreaTable& table) {
    std::vector<std::string> keys;
    for (const StoreRow& row : table.store) {
        if (!SetsPassword(row)) continue;
        for (const Field& field : row.fields) {
            std::string key = FieldKey(field.name());
            // A field stored by two password rows is listed once, at its first position.
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
        }
    }
    return keys;
}

std::vector<link::SecretKey> SecretReplyKeys() {
    std::vector<const AreaTable*> tables{&AdministratorArea()};
    for (const AreaEntry& entry : AllAreas()) tables.push_back(&entry.table());
    std::vector<link::SecretKey> keys;
    for (const AreaTable* table : tables) {
        for (const LoadStep& step : table->load) {
            for (const LoadRow& row : step.rows) {
                if (!row.field || !IsSecretField(*table, row.field)) continue;
                // A reply value is identified by its key and block together; the same key under
                // another block is a separate entry.
                const bool known = std::any_of(keys.begin(), keys.end(), [&](const link::SecretKey& key) {
                    return key.key == row.key && key.block == row.block;
                });
                if (!known) keys.push_back({row.key, row.block});
            }
        }
    }
    return keys;
}

}  // namespace kvx::settings
