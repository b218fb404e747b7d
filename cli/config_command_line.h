// The "config" subcommand of kvxctl's command line: its subcommands, options and help, and the run of the one
// chosen.
#pragma once

#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/config_commands.h"

namespace kvx::cli {

class ConfigCommandLine {
  public:
    explicit ConfigCommandLine(CLI::App& app);

    // True when "config" was given.
    bool chosen() const { return static_cast<bool>(*config_); }
    // Runs the chosen subcommand: its output to the report's, its messages to err and into the report.
    int run(link::Link& link, const ConnectionArgs& connection, RunReport& report, std::ostream& err) const;

  private:
    ConfigArgs args_;
    std::string awaitRestart_;
    CLI::Option* awaitSet_ = nullptr;
    CLI::Option* awaitApply_ = nullptr;
    CLI::App* config_ = nullptr;
    CLI::App* show_ = nullptr;
    CLI::App* set_ = nullptr;
    CLI::App* apply_ = nullptr;
    CLI::App* fields_ = nullptr;
    CLI::App* table_ = nullptr;
};

}  // namespace kvx::cli
