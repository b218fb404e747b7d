// Fault injection on command lines: a line that starts with a configured prefix is answered wrongly on
// purpose.
//
// The rules are tried in this order and the first match decides: silent (no answer at all, the command is not
// carried out), error-only (echo and error word, no prompt, not carried out), error (echo, error word,
// prompt, not carried out), no-prompt (carried out, answered without the final prompt), oversize (carried
// out, its answer replaced by 70,000 bytes of text lines, then the prompt).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sim/options.h"

namespace kvx::sim {

enum class Fault { None, Silent, ErrorOnly, Error, NoPrompt, Oversize };

class FaultPlan {
  public:
    FaultPlan() = default;
    explicit FaultPlan(const SimOptions& options);

    Fault faultFor(std::string_view line) const;

  private:
    struct Rule {
        Fault fault;
        std::string prefix;
    };
    std::vector<Rule> rules_;
};

// The body of a getdata answer laid out as --getdata-layout asks (the command interface answers in the
// Blank layout).
std::string layOutGetdataBody(std::string body, GetdataLayout layout);

// The answer that replaces an oversized one: exactly kOversizeBytes of numbered text lines ending in CR LF.
inline constexpr std::size_t kOversizeBytes = 70000;
std::string oversizeAnswer();

}  // namespace kvx::sim
