#include "sim/fault_plan.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace kvx::sim {

FaultPlan::FaultPlan(const SimOptions& options) {
    const std::pair<Fault, const std::vector<std::string>*> sources[] = {
        {Fault::Silent, &options.silent},
        {Fault::ErrorOnly, &options.errorOnly},
        {Fault::Error, &options.error},
        {Fault::NoPrompt, &options.noPrompt},
        {Fault::Oversize, &options.oversize}};
    for (const auto& [fault, prefixes] : sources) {
        for (const auto& prefix : *prefixes) rules_.push_back({fault, prefix});
    }
    for (const auto& late : options.late)
        late_.push_back({late.prefix, std::chrono::milliseconds(late.amount)});
    slow_ = options.slow;
    strayPrompt_ = options.strayPrompt;
    duplicate_ = options.duplicate;
}

Delivery FaultPlan::delivery(std::string_view line) {
    const auto matches = [line](const std::string& prefix) { return line.starts_with(prefix); };
    Delivery delivery;
    for (auto& rule : late_) {
        if (rule.spent || !matches(rule.prefix)) continue;
        rule.spent = true;
        delivery.holdBack = std::max(delivery.holdBack, rule.holdBack);
    }
    for (const auto& rule : slow_)
        if (matches(rule.prefix)) delivery.byteDelay = std::chrono::microseconds(rule.amount);
    delivery.strayPrompt = std::any_of(strayPrompt_.begin(), strayPrompt_.end(), matches);
    delivery.twice = std::any_of(duplicate_.begin(), duplicate_.end(), matches);
    return delivery;
}

Fault FaultPlan::faultFor(std::string_view line) const {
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
            if (body.ends_with("\r\n")) body.resize(body.size() - 2);
            return body;
        case GetdataLayout::CrOnly: {
            std::string out;
            for (const char c : body)
                if (c != '\n') out += c;
            return out;
        }
    }
    return body;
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
