// The secret fields of the settings areas, found from their tables: a field is secret when a store row sets
// it with a command that sets a password (link::PasswordInCommand: "bband password %s", "wireless security
// key 0 %s", "administrator password %s", ...). The show reply keys that load such a field are the keys
// whose values every output masks (link::SecretMask); config show writes such a field as "********".
//
// Adding an area needs nothing here: its password rows mark its secrets.
#pragma once

#include <string>
#include <vector>

#include "link/secret_mask.h"
#include "settings/engine/area_table.h"

namespace kvx::settings {

// Whether the table stores the field with a password command.
bool IsSecretField(const AreaTable& table, const Field& field);

// The registry names (FieldKey) of the table's secret fields, in table order.
std::vector<std::string> SecretFieldKeys(const AreaTable& table);

// The reply keys (with their block headings) of every area's secret fields, the administrator password's
// included, each once.
std::vector<link::SecretKey> SecretReplyKeys();

}  // namespace kvx::settings
