// The backup configuration that kvxctl's save, restore and diff work with: saveinfo.dat in the current
// directory (or --config FILE) read as the backup utility reads it, with kvxctl's connection options applied.
#pragma once

#include <optional>
#include <string>

#include "backup/backup_config.h"
#include "backup/backup_startup.h"
#include "cli/connection_options.h"

namespace kvx::cli {

// The configuration, checked as the window checks it (SAVE = 2, NUM and the counts within the item table);
// nullopt with the message in error when the file is missing or fails a check.
std::optional<backup::BackupConfig> LoadCheckedConfig(const ConnectionArgs& args, std::string& error);

// The plan's choices override the file's: RETRY, KIKI, NUM_LEN (each from its option when given) and AUTO
// (off for an explicitly given port).
void ApplyConnectionPlan(const ConnectionPlan& plan, backup::BackupConfig& config);

// The port the plan names, as the port dialog would hand it to the start-up.
backup::PortChoice PortChoiceFor(const ConnectionPlan& plan);

}  // namespace kvx::cli
