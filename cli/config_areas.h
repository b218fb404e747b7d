// What kvxctl config's subcommands share: areas and operating modes by name, and the loads of the areas with
// the window's failure message.
#pragma once

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/config_area_view.h"
#include "cli/settings_session.h"

namespace kvx::cli {

// The operating mode of a keyword ("ta", "dialup", "bband", "access"); nullopt for any other text.
std::optional<int> ModeOfKeyword(std::string_view keyword);
// "ta|dialup|bband|access".
std::string ModeKeywords();

// Whether the area of that name stores the field of that name with a password command (a password, a WEP or
// RIP2 key); false for a name that names no field.
bool IsSecretFieldName(std::string_view area, std::string_view key);

// Whether an "AREA.FIELD=VALUE" assignment gives a secret field a value (other than the mask "********").
bool AssignsSecret(std::string_view assignment);

// The registry's areas named (in the registry's order, each once), or every area used in `mode` when none is
// named. An unknown name or an area not used in `mode` is written to err and gives nullopt.
std::optional<std::vector<const settings::AreaEntry*>> SelectAreas(const std::vector<std::string>& names,
                                                                   int mode, std::ostream& err);

// Unknown area names written to err; true when every name is an area of the registry.
bool AreasExist(const std::vector<std::string>& names, std::ostream& err);

// The settings session of a config call: the plan for the connection options, the areas the call names
// (checked before anything connects), then the start-up. False after the message of the first that failed
// (a usage error, an unknown area, or the start-up's own message); the link is closed then.
// `report`, when given, receives the start-up's cause.
bool OpenSettingsSession(link::Link& link, const ConnectionArgs& connection,
                         const std::vector<std::string>& areaNames, std::ostream& err, RunReport* report);

// The fields whose key the device left out of its reply, as "area.field" ("router.nat").
using UnreportedFields = std::set<std::string>;

// Loads each area for `mode` (deviceRecord, then workRecord); false after "リードエラー" and the command that
// failed. A field whose key the reply did not hold reads as the empty value; it is written to err (one line
// naming the area, the field and the key) and, when `unreported` is given, added to it.
bool LoadAreas(const std::vector<AreaView>& views, int mode, TracingExchange& exchange, std::ostream& err,
               UnreportedFields* unreported = nullptr);

}  // namespace kvx::cli
