/*
 * Turns the parsed options into prefix rules and applies them to each command line. faultFor picks
 * one fault by first match: a refuse-with prefix wins, then rules_ in the order of the sources
 * table, each kind in the order the options gave. delivery combines every matching delivery rule
 * and marks late, hang-up and notice rules spent, so each of those fires once; that is why
 * delivery is not const. The free functions reshape show and getdata bodies and build the oversize
 * answer.
 */
#include "sim/fault_plan.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <utility>

namespace kvx::sim {

FaultPlan::FaultPlan(const SimOptions& options) {
    // The order of this table is the priority among the faults, since faultFor searches rules_
    // front to back.
    const std::pair<Fault, const std::vector<std::string>*> sources[] = {
        {Fault::Silent, &options.silent},     {Fault::ErrorOnly, &options.errorOnly},
        {Fault::Error, &options.error},       {Fault::ErrorAfterCr, &options.errorAfterCr},
        {Fault::NoPrompt, &options.noPrompt}, {Fault::Oversize, &options.oversize}};
    for (const auto& [fault, prefixes] : sources) {
        for (const auto& prefix : *prefixes) rules_.push_back({fault, prefix});
    }
    for (const auto& late : options.late)
        late_.push_back({late.prefix, std::chrono::milliseconds(late.amount)});
    // Hang-up rules reuse OnceRule with an empty text.
    for (const auto& prefix : options.hangUpAfter) hangUp_.push_back({prefix, {}});
    for (const auto& [prefix, text] : options.notice) notice_.push_back({prefix, text});
    slow_ = options.slow;
    strayPrompt_ = options.strayPrompt;
    lateRefusal_ = options.lateRefusal;
    duplicate_ = options.duplicate;
    refuseWith_ = options.refuseWith;
    omitKeys_ = options.omitKeys;
    forgetOnRestart_ = options.forgetOnRestart;
}

const std::string* FaultPlan::refusalText(std::string_view line) const {
    for (const auto& [prefix, text] : refuseWith_)
        if (line.starts_with(prefix)) return &text;
    return nullptr;
}

std::string FaultPlan::withoutOmittedKeys(std::string body) const {
    if (omitKeys_.empty()) return body;
    std::string kept;
    std::size_t from = 0;
    while (from < body.size()) {
        std::size_t end = body.find('\n', from);
        // Each line keeps its LF, and any CR before it, so the kept lines join back unchanged; the
        // last line may have none.
        end = end == std::string::npos ? body.size() : end + 1;
        const std::string_view line = std::string_view(body).substr(from, end - from);
        // Leading spaces are skipped first, so omitted key "mtu" drops "  mtu 1500" and also any
        // key that merely starts with "mtu".
        const std::string_view key = line.substr(std::min(line.find_first_not_of(' '), line.size()));
        if (std::none_of(omitKeys_.begin(), omitKeys_.end(),
                         [key](const std::string& omitted) { return key.starts_with(omitted); }))
            kept += line;
        from = end;
    }
    return kept;
}

namespace {

// "SECTION/KEY": the field's row, or nullopt.
std::optional<std::size_t> NamedField(const DeviceState& device, std::string_view name) {
    // Splits at the first slash: "ip/mtu" gives section "ip" and key "mtu"; a name without a slash
    // gives nullopt.
    const std::size_t slash = name.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    return device.fieldIndex(name.substr(0, slash), name.substr(slash + 1));
}

}  // namespace

void FaultPlan::forgetAtRestart(DeviceState& device) const {
    for (const auto& name : forgetOnRestart_)
        if (const auto index = NamedField(device, name)) device.forgetField(*index);
}

void FaultPlan::checkFields(const DeviceState& device) const {
    for (const auto& name : forgetOnRestart_)
        if (!NamedField(device, name)) throw std::invalid_argument("--forget-on-restart: no field " + name);
}

Delivery FaultPlan::delivery(std::string_view line) {
    const auto matches = [line](const std::string& prefix) { return line.starts_with(prefix); };
    Delivery delivery;
    for (auto& rule : late_) {
        if (rule.spent || !matches(rule.prefix)) continue;
        rule.spent = true;
        // When several late rules match one line, all are spent and the longest hold-back is used.
        delivery.holdBack = std::max(delivery.holdBack, rule.holdBack);
    }
    for (auto& rule : hangUp_) {
        if (rule.spent || !matches(rule.prefix)) continue;
        rule.spent = true;
        delivery.hangUp = true;
    }
    for (auto& rule : notice_) {
        if (rule.spent || !matches(rule.prefix)) continue;
        rule.spent = true;
        // Notices of several matching rules are joined in option order.
        delivery.notice += rule.text;
    }
    for (const auto& rule : slow_)
        if (matches(rule.prefix)) delivery.byteDelay = std::chrono::microseconds(rule.amount);
    delivery.strayPrompt = std::any_of(strayPrompt_.begin(), strayPrompt_.end(), matches);
    delivery.lateRefusal = std::any_of(lateRefusal_.begin(), lateRefusal_.end(), matches);
    delivery.twice = std::any_of(duplicate_.begin(), duplicate_.end(), matches);
    return delivery;
}

Fault FaultPlan::faultFor(std::string_view line) const {
    // Checked before rules_, so a refusal text beats every other fault for the same line.
    if (refusalText(line)) return Fault::RefuseWith;
    for (const auto& rule : rules_) {
        if (line.starts_with(rule.prefix)) return rule.fault;
    }
    return Fault::None;
}

std::string layOutGetdataBody(std::string body, GetdataLayout layout) {
    switch (layout) {
        case GetdataLayout::Blank:
            return body;
        case GetdataLayout::Tight:
            // Only one trailing CR LF is removed.
            if (body.ends_with("\r\n")) body.resize(body.size() - 2);
            return body;
        case GetdataLayout::CrOnly: {
            std::string out;
            // Dropping every LF leaves a bare CR at each line end.
            for (const char c : body)
                if (c != '\n') out += c;
            return out;
        }
    }
    return body;
}

std::string layOutShowBody(const std::string& body, ReplyLayout layout, bool telnet) {
    using namespace std::string_literals;
    std::string lead, end = "\r\n";
    switch (layout) {
        case ReplyLayout::Plain: return body;
        case ReplyLayout::Tab: lead = "\t"; break;
        case ReplyLayout::Indent: lead = "  "; break;
        // The s suffix keeps the NUL byte; a plain "\0" literal would give an empty string.
        case ReplyLayout::Nul: lead = "\0"s; break;
        // Off telnet these bytes are left out, so the lines go out as in the plain layout.
        case ReplyLayout::Nop: lead = telnet ? "\xff\xf1" : ""; break;
        case ReplyLayout::Ga: lead = telnet ? "\xff\xf9" : ""; break;
        case ReplyLayout::Cr: end = "\r"; break;
        case ReplyLayout::CrNul: end = "\r\0"s; break;
    }
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = body.find("\r\n"); at != std::string::npos; at = body.find("\r\n", from)) {
        // An empty line gets no lead but still its line end; text after the last CR LF gets a lead
        // and no line end.
        if (at > from) out += lead + body.substr(from, at - from);
        out += end;
        from = at + 2;
    }
    if (from < body.size()) out += lead + body.substr(from);
    return out;
}

std::string oversizeAnswer() {
    // 50-byte lines: "bulk line 00001 " and filler up to CR LF.
    constexpr std::size_t kLineBytes = 50;
    std::string text;
    text.reserve(kOversizeBytes);
    for (int number = 1; text.size() < kOversizeBytes; ++number) {
        char head[32];
        std::snprintf(head, sizeof head, "bulk line %05d ", number);
        std::string line = head;
        while (line.size() < kLineBytes - 2) line += static_cast<char>('a' + line.size() % 26);
        line += "\r\n";
        text += line;
    }
    text.resize(kOversizeBytes);
    return text;
}

}  // namespace kvx::sim
