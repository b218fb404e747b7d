// Fault injection on command lines: a line that starts with a configured prefix is answered wrongly on
// purpose.
//
// The rules are tried in this order and the first match decides: a refusal with a text of its own
// (--refuse-with: echo, that text, prompt; not carried out), silent (no answer at all, the command is not
// carried out), error-only (echo and error word, no prompt, not carried out), error (echo, error word,
// prompt, not carried out), error after CR (the line and its CR, the error word right behind it without an
// LF, CR LF, prompt; not carried out), no-prompt (carried out, answered without the final prompt), oversize
// (carried out, its answer replaced by 70,000 bytes of text lines, then the prompt).
//
// Independently of those, how an answer is delivered may be faulty (delivery()): held back (--late, only the
// first command with the prefix), sent slowly (--slow), preceded by a stray prompt (--stray-prompt) or by a
// late refusal, the error word and prompt an earlier command's refusal would have ended with
// (--late-refusal), or sent twice (--duplicate); the first command with a prefix may get a notice on its
// echo's line before the echo (--notice), or be carried out and get a hang-up instead of its answer
// (--hang-up-after). Every matching rule of these applies.
//
// Two faults of the device's memory and its reports: show replies may leave out the lines of a key
// (--omit-key), and fields may go back to their factory values at a restart (--forget-on-restart).
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "sim/device_state.h"
#include "sim/options.h"

namespace kvx::sim {

enum class Fault { None, RefuseWith, Silent, ErrorOnly, Error, ErrorAfterCr, NoPrompt, Oversize };

// How one answer goes out.
struct Delivery {
    std::chrono::milliseconds holdBack{0};   // nothing is sent before this has passed
    std::chrono::microseconds byteDelay{0};  // 0: the channel's own pace
    bool strayPrompt = false;                // a prompt goes out before the echo
    bool lateRefusal = false;                // an error word and a prompt go out before the echo
    bool twice = false;                      // the whole answer goes out a second time
    bool hangUp = false;                     // carried out, then the line is hung up instead of answered
    std::string notice;                      // goes out right before the echo, on its line
};

class FaultPlan {
  public:
    FaultPlan() = default;
    explicit FaultPlan(const SimOptions& options);

    Fault faultFor(std::string_view line) const;
    // The text that refuses `line` (--refuse-with), or nullptr.
    const std::string* refusalText(std::string_view line) const;
    // The show reply body without the lines of the omitted keys.
    std::string withoutOmittedKeys(std::string body) const;
    // Puts the fields that do not survive a restart back to their factory values.
    void forgetAtRestart(DeviceState& device) const;
    // Throws std::invalid_argument naming a --forget-on-restart field the device does not have.
    void checkFields(const DeviceState& device) const;
    // The delivery of the answer to `line`; a --late rule is spent by the first line it matches.
    Delivery delivery(std::string_view line);

  private:
    struct Rule {
        Fault fault;
        std::string prefix;
    };
    struct LateRule {
        std::string prefix;
        std::chrono::milliseconds holdBack;
        bool spent = false;
    };
    std::vector<Rule> rules_;
    std::vector<LateRule> late_;
    // --hang-up-after and --notice: each applies to the first command it matches.
    struct OnceRule {
        std::string prefix;
        std::string text;
        bool spent = false;
    };
    std::vector<OnceRule> hangUp_;
    std::vector<OnceRule> notice_;
    std::vector<PrefixAmount> slow_;
    std::vector<std::string> strayPrompt_;
    std::vector<std::string> lateRefusal_;
    std::vector<std::string> duplicate_;
    std::vector<std::pair<std::string, std::string>> refuseWith_;
    std::vector<std::string> omitKeys_;
    std::vector<std::string> forgetOnRestart_;
};

// The body of a getdata answer laid out as --getdata-layout asks (the command interface answers in the
// Blank layout).
std::string layOutGetdataBody(std::string body, GetdataLayout layout);

// The body of a show answer laid out as --reply-layout asks; `telnet` when the answer goes over telnet.
std::string layOutShowBody(const std::string& body, ReplyLayout layout, bool telnet);

// The answer that replaces an oversized one: exactly kOversizeBytes of numbered text lines ending in CR LF.
inline constexpr std::size_t kOversizeBytes = 70000;
std::string oversizeAnswer();

}  // namespace kvx::sim
