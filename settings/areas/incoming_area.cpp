/*
 * Builds the load/store tables of the incoming-call windows from the shared incoming-call fields.
 * The basic table reads both unnumbered rules from one "show arrive basic" reply and stores each
 * rule with one seven-word command. A numbered table reads ten entries of one list and stores each
 * entry's number and rule together in one command. Each table is built on first request and kept
 * in a function-local static.
 */
#include "settings/areas/entry_numbers.h"
#include "settings/areas/incoming_area.h"

#include <array>
#include <string>

#include "settings/areas/incoming_fields.h"
#include "settings/areas/record_counts.h"
#include "settings/areas/telephone_steps.h"

namespace kvx::settings {

namespace {

// An unregistered entry's number as the device shows it; held as the empty text.
constexpr const char* kNoNumber = "---";
// An entry's whole line: a number as long as its edit takes and seven one-digit words.
constexpr std::size_t kRuleLineLength = kPhoneNumberLimit + 2 * kRuleValues;

// The word of each value of a rule, in rule order: six precedences, then the ring pattern.
std::vector<std::vector<std::string>> RuleWords() {
    // Entry v lists the words of rule value v: the first kRuleValues - 1 entries share the
    // precedence words and the last takes the ring words, so there is one list per field in
    // RuleFieldList order.
    const std::vector<std::string> precedence = {"precede", "normal", "delay", "reject"};
    std::vector<std::vector<std::string>> words(kRuleValues - 1, precedence);
    words.push_back({"ring1", "ring2", "ring3"});
    return words;
}

// Copies the rule's fields into a vector so an entry's number can be put in front of them.
std::vector<Field> RuleFieldList(const RuleFieldSet& rule) { return {rule.begin(), rule.end()}; }

// Repeated(" %w", 7) gives seven " %w" placeholders, one per rule value; zero times gives the
// empty text.
std::string Repeated(const char* text, std::size_t times) {
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i) repeated += text;
    return repeated;
}

// For example, "arrive add default" becomes "arrive add default %w %w %w %w %w %w %w\r", with the
// seven rule fields and their words.
StoreRow RuleCommand(const std::string& prefix, const RuleFieldSet& rule) {
    return WordsCommand(prefix + Repeated(" %w", kRuleValues) + "\r", RuleFieldList(rule), RuleWords());
}

AreaTable BasicTable() {
    const IncomingFieldSet& f = AllIncomingFields();
    return {"arrive basic",
            RecordPart::kIncoming,
            {{"show arrive basic\r",
              {
                  ReadWords("default:", RuleFieldList(f.arriveDefault)),
                  ReadWords("noid:", RuleFieldList(f.arriveNoId)),
              }}},
            {
                RuleCommand("arrive add default", f.arriveDefault),
                RuleCommand("arrive add noid", f.arriveNoId),
            }};
}

// Entry n: its number and seven numbers, read from the whole line; "---" is held empty.
AreaTable NumTable(std::size_t list) {
    const IncomingFieldSet& f = AllIncomingFields();
    AreaTable table{"arrive num" + std::to_string(list + 1),
                    RecordPart::kIncoming,
                    {{"show arrive num" + std::to_string(list + 1) + "\r", {}}},
                    {}};
    // List 0 covers entries 0 to 9 and list 1 covers entries 10 to 19.
    for (std::size_t n = list * kEntriesPerList; n < (list + 1) * kEntriesPerList; ++n) {
        // Entry 5 is keyed "05:".
        const std::string key = TwoDigits(n) + ":";
        // The number comes first and the seven rule fields follow, so one reply line fills eight
        // fields.
        std::vector<Field> fields = {f.arriveNumber[n]};
        const std::vector<Field> rule = RuleFieldList(f.arriveRule[n]);
        fields.insert(fields.end(), rule.begin(), rule.end());
        table.load[0].rows.push_back(ReadWords(key, fields).upTo(kRuleLineLength).emptyWhen(kNoNumber));

        // An empty word list goes in front so that the lists line up with the fields: the number
        // is sent as "%s" text, and the seven values follow as words.
        std::vector<std::vector<std::string>> words = RuleWords();
        words.insert(words.begin(), std::vector<std::string>{});
        // The command uses the plain entry number, so entry 5 sends "arrive add 5 %s %w %w %w %w
        // %w %w %w\r".
        table.store.push_back(
            WordsCommand("arrive add " + std::to_string(n) + " %s" + Repeated(" %w", kRuleValues) + "\r", fields,
                         words));
    }
    return table;
}

AreaTable INumberTable() {
    const IncomingFieldSet& f = AllIncomingFields();
    return {"i_number",
            RecordPart::kIncoming,
            {{"show i_number\r", {ReadNumber("active:", f.iNumberActive)}}},
            {Switch("i_number active", f.iNumberActive)}};
}

}  // namespace

const AreaTable& ArriveBasicArea() {
    static const AreaTable table = BasicTable();
    return table;
}

const AreaTable& ArriveNumArea(std::size_t list) {
    // Both lists are built together on the first call; at() throws std::out_of_range for any list
    // other than 0 or 1.
    static const std::array<AreaTable, 2> tables = {NumTable(0), NumTable(1)};
    return tables.at(list);
}

const AreaTable& INumberArea() {
    static const AreaTable table = INumberTable();
    return table;
}

}  // namespace kvx::settings
