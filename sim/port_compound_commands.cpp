// The compound set commands of the telephone side.
//
//   bacp depart_add|depart_request|depart_del <kw> auto|reject      bit 0|1|2 of "  depart chanel:"
//   bacp arrive_add|arrive_request|arrive_del <kw> auto|reject      bit 0|1|2 of "  arrive chanel:"
//   conn_rest charge|time|number <a>/<b>                            the limit and its period (or minutes)
//   conn_rest charge|time|number                                    clears the value used so far
//   conn_rest clr_day <hour>:<minute>
//   shortnum add <n> <number>                                       entry n (0-19); the number may be empty
//   arrive add default|noid <7 words>                               the rule of unregistered callers or of
//                                                                   calls without caller number
//   arrive add <n> <number> <7 words>                               entry n (0-19); an empty number
//                                                                   unregisters it ("---")
// The seven words of a rule are six precedences ("precede", "normal", "delay", "reject") and a ring pattern
// ("ring1" to "ring3"); "nc" leaves that value as it is.
#include <array>
#include <cstdio>

#include "sim/compound_commands.h"
#include "sim/value_rules.h"

namespace kvx::sim {
namespace {

constexpr std::size_t kEntries = 20;
constexpr std::size_t kRuleWords = 7;
constexpr std::size_t kNumberBytes = 52;
constexpr std::string_view kUnregistered = "---";

std::vector<std::string_view> splitAtSpaces(std::string_view text) {
    std::vector<std::string_view> words;
    for (;;) {
        const auto space = text.find(' ');
        words.push_back(text.substr(0, space));
        if (space == std::string_view::npos) return words;
        text.remove_prefix(space + 1);
    }
}

std::optional<long> numberWithin(std::string_view text, long min, long max) {
    const auto value = parseDecimal(text);
    if (!value || *value < min || *value > max) return std::nullopt;
    return value;
}

// The index of `word` among the space-separated `words`.
std::optional<int> wordIndex(std::string_view words, std::string_view word) {
    const auto all = splitAtSpaces(words);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == word) return static_cast<int>(i);
    }
    return std::nullopt;
}

// Applies seven rule words to seven stored numbers; false (nothing changed) when a word is unknown.
bool applyRuleWords(std::vector<std::string_view> words, std::vector<std::string>& rule) {
    if (words.size() != kRuleWords || rule.size() != kRuleWords) return false;
    std::array<std::string, kRuleWords> result;
    for (std::size_t i = 0; i < kRuleWords; ++i) {
        if (words[i] == "nc") {
            result[i] = rule[i];
            continue;
        }
        const auto value =
            wordIndex(i + 1 < kRuleWords ? "precede normal delay reject" : "ring1 ring2 ring3", words[i]);
        if (!value) return false;
        result[i] = std::to_string(*value);
    }
    std::copy(result.begin(), result.end(), rule.begin());
    return true;
}

std::string joinWords(const std::vector<std::string>& words) {
    std::string line;
    for (const auto& word : words) {
        if (!line.empty()) line += ' ';
        line += word;
    }
    return line;
}

std::string entryKey(std::size_t entry) {
    char key[8];
    std::snprintf(key, sizeof key, "%02zu:", entry);
    return key;
}

// The twenty entries of a list shown in two sections of ten ("arrive num1" holds 00 to 09).
std::vector<FieldRef> entryFields(const std::string& sectionStem) {
    std::vector<FieldRef> fields;
    for (std::size_t entry = 0; entry < kEntries; ++entry) {
        fields.push_back({sectionStem + (entry < 10 ? "1" : "2"), entryKey(entry)});
    }
    return fields;
}

void addBacpBits(std::vector<CompoundCommand>& table, const std::string& keyword) {
    static constexpr std::array<std::string_view, 3> kBits = {"add", "request", "del"};
    for (const std::string side : {"depart", "arrive"}) {
        for (std::size_t bit = 0; bit < kBits.size(); ++bit) {
            table.push_back({"bacp " + side + "_" + std::string(kBits[bit]) + " " + keyword,
                             {{"bacp " + keyword, "  " + side + " chanel:"}},
                             [bit](std::vector<std::string>& values, std::optional<std::string_view> arguments) {
                                 const auto answer = arguments ? wordIndex("reject auto", *arguments) : std::nullopt;
                                 const auto bits = numberWithin(values[0], 0, 7);
                                 if (!answer || !bits) return false;
                                 const long mask = 1L << bit;
                                 values[0] = std::to_string(*answer ? (*bits | mask) : (*bits & ~mask));
                                 return true;
                             }});
        }
    }
}

struct PairLimits {
    long firstMin, firstMax, secondMin, secondMax;
};

// "<a><separator><b>" with both numbers in range; the line alone clears the value used so far when the
// command has one (it is not shown, so nothing visible changes).
CompoundCommand pairCommand(std::string words, std::string key, char separator, PairLimits limits, bool clears) {
    return {std::move(words),
            {{"conn_rest", std::move(key)}},
            [=](std::vector<std::string>& values, std::optional<std::string_view> arguments) {
                if (!arguments) return clears;
                const auto at = arguments->find(separator);
                if (at == std::string_view::npos) return false;
                const auto first = numberWithin(arguments->substr(0, at), limits.firstMin, limits.firstMax);
                const auto second = numberWithin(arguments->substr(at + 1), limits.secondMin, limits.secondMax);
                if (!first || !second) return false;
                values[0] = std::to_string(*first) + separator + std::to_string(*second);
                return true;
            }};
}

bool addShortNumber(std::vector<std::string>& values, std::optional<std::string_view> arguments) {
    if (!arguments) return false;
    const auto space = arguments->find(' ');
    if (space == std::string_view::npos) return false;
    const auto entry = numberWithin(arguments->substr(0, space), 0, kEntries - 1);
    const auto number = arguments->substr(space + 1);
    if (!entry || !isStorableText(number, kNumberBytes)) return false;
    values[static_cast<std::size_t>(*entry)] = std::string(number);
    return true;
}

bool setRule(std::vector<std::string>& values, std::optional<std::string_view> arguments) {
    if (!arguments) return false;
    auto rule = splitAtSpaces(values[0]);
    std::vector<std::string> stored(rule.begin(), rule.end());
    if (!applyRuleWords(splitAtSpaces(*arguments), stored)) return false;
    values[0] = joinWords(stored);
    return true;
}

bool setEntryRule(std::vector<std::string>& values, std::optional<std::string_view> arguments) {
    if (!arguments) return false;
    const auto words = splitAtSpaces(*arguments);
    if (words.size() != 2 + kRuleWords) return false;
    const auto entry = numberWithin(words[0], 0, kEntries - 1);
    if (!entry || !isStorableText(words[1], kNumberBytes)) return false;
    auto& value = values[static_cast<std::size_t>(*entry)];
    const auto current = splitAtSpaces(value);
    if (current.size() != 1 + kRuleWords) return false;
    std::vector<std::string> rule(current.begin() + 1, current.end());
    if (!applyRuleWords({words.begin() + 2, words.end()}, rule)) return false;
    value = std::string(words[1].empty() ? kUnregistered : words[1]) + " " + joinWords(rule);
    return true;
}

}  // namespace

void addPortCompoundCommands(std::vector<CompoundCommand>& table) {
    addBacpBits(table, "digital");
    addBacpBits(table, "lan");
    table.push_back(pairCommand("conn_rest charge", "charge:", '/', {0, 999999, 0, 2}, true));
    table.push_back(pairCommand("conn_rest time", "time:", '/', {0, 743, 0, 2}, true));
    table.push_back(pairCommand("conn_rest number", "number:", '/', {0, 9999, 1, 1440}, true));
    table.push_back(pairCommand("conn_rest clr_day", "clr_day:", ':', {0, 23, 0, 59}, false));
    table.push_back({"shortnum add", entryFields("shortnum num"), addShortNumber});
    // "default" and "noid" ahead of the numbered form, whose words begin theirs.
    table.push_back({"arrive add default", {{"arrive basic", "default:"}}, setRule});
    table.push_back({"arrive add noid", {{"arrive basic", "noid:"}}, setRule});
    table.push_back({"arrive add", entryFields("arrive num"), setEntryRule});
}

}  // namespace kvx::sim
