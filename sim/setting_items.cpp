#include "sim/setting_items.h"

#include <algorithm>

#include "sim/config_schema.h"
#include "sim/table_commands.h"
#include "sim/table_schema.h"
#include "sim/value_rules.h"

namespace kvx::sim {
namespace {

// The longest putdata command a restore sends, its CR included, and the longest text an item holds.
constexpr std::size_t kMaxPutdataBytes = 127;
constexpr std::size_t kMaxItemTextBytes = 127;
constexpr char kSeparator = ';';
constexpr char kRunSeparator = '|';
constexpr char kEscape = '\\';

// A show section's fields in show order (rows of configSchema()).
struct Section {
    std::string name;
    std::vector<std::size_t> rows;
};

const std::vector<Section>& sections() {
    static const std::vector<Section> all = [] {
        std::vector<Section> list;
        const auto& schema = configSchema();
        for (std::size_t row = 0; row < schema.size(); ++row) {
            if (!schema[row].initial || schema[row].section == "version") continue;
            auto it = std::find_if(list.begin(), list.end(),
                                   [&](const Section& s) { return s.name == schema[row].section; });
            if (it == list.end()) it = list.insert(list.end(), Section{schema[row].section, {}});
            it->rows.push_back(row);
        }
        return list;
    }();
    return all;
}

const Section* findSection(std::string_view name) {
    for (const auto& section : sections()) {
        if (section.name == name) return &section;
    }
    return nullptr;
}

bool isEscapable(char c) { return c == kEscape || c == kSeparator || c == kRunSeparator; }

std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (isEscapable(c)) out += kEscape;
        out += c;
    }
    return out;
}

// The runs of an item's text: the parts between unescaped run separators, still escaped; nullopt for a stray
// escape.
std::optional<std::vector<std::string_view>> splitRuns(std::string_view text) {
    std::vector<std::string_view> runs;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kEscape) {
            if (++i == text.size() || !isEscapable(text[i])) return std::nullopt;
        } else if (text[i] == kRunSeparator) {
            runs.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    runs.push_back(text.substr(start));
    return runs;
}

// The pieces between unescaped separators, unescaped; nullopt for a stray escape.
std::optional<std::vector<std::string>> splitPieces(std::string_view text) {
    std::vector<std::string> pieces(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kSeparator) {
            pieces.emplace_back();
        } else if (text[i] == kEscape) {
            if (++i == text.size() || !isEscapable(text[i])) return std::nullopt;
            pieces.back() += text[i];
        } else {
            pieces.back() += text[i];
        }
    }
    return pieces;
}

std::string header(std::string_view name, int first, int last) {
    return std::string(name) + " " + std::to_string(first) + "-" + std::to_string(last) + "=";
}

std::size_t digits(int number) {
    std::size_t count = 1;
    for (; number >= 10; number /= 10) ++count;
    return count;
}

// header(name, first, last).size(), counted rather than built (the items are packed on every change).
std::size_t headerSize(std::string_view name, int first, int last) {
    return name.size() + 1 + digits(first) + 1 + digits(last) + 1;
}

// Fills the items of the layout in order with the runs (a section's values, a table's entries), one after
// another; a run goes on in the next item where an item is full.
class ItemPacker {
  public:
    explicit ItemPacker(const std::vector<int>& groupSizes) {
        constexpr std::string_view kPutdata = "putdata ";
        for (std::size_t g = 0; g < groupSizes.size(); ++g) {
            for (int i = 1; i <= groupSizes[g]; ++i) {
                // "putdata G I " before the text, and the CR after it.
                const std::size_t command =
                    kPutdata.size() + digits(static_cast<int>(g) + 1) + 1 + digits(i) + 1;
                budgets_.push_back(std::min(kMaxItemTextBytes, kMaxPutdataBytes - 1 - command));
            }
        }
    }

    // Packs a run: pieces (number, escaped text) in number order, numbered within 1..end. A section's pieces
    // are 1..end without a gap; a table's are its entries. Each part's range starts where the last one
    // ended; a table's last part reaches to `end`, so that the ranges cover the whole table.
    void pack(std::string_view name, const std::vector<std::pair<int, std::string>>& pieces, int end,
              bool table) {
        // A run starts in a fresh item unless all of it fits the one being filled, so that a changed value
        // moves the runs of other items only where its own item overflows.
        std::size_t whole = 0;
        for (const auto& piece : pieces) whole += piece.second.size() + 1;
        if (!full() && !fits(name, 1, end, whole)) flush();
        int first = 1;
        std::string body;
        int last = 0;  // the number of the last piece in `body`, 0 when empty
        const auto close = [&](int to) {
            addPart(header(name, first, to) + body);
            first = to + 1;
            body.clear();
            last = 0;
        };
        for (const auto& [number, piece] : pieces) {
            if (full()) return fellShort();
            if (last != 0) {
                if (fits(name, first, end, body.size() + 1 + piece.size())) {
                    body += kSeparator;
                    body += piece;
                    last = number;
                    continue;
                }
                close(last);
                flush();
            }
            if (!item_.empty() && !fits(name, first, end, piece.size())) flush();
            if (full()) return fellShort();
            if (fits(name, first, end, piece.size())) {
                body = piece;
                last = number;
                continue;
            }
            // Too long for any item: in no item, and no range holds its number.
            fellShort();
            if (table && first < number) close(number - 1);
            first = number + 1;
        }
        if (last != 0) {
            close(table ? end : last);
        } else if (table && first <= end) {
            close(end);
        }
    }

    SettingItemTexts result() && {
        flush();
        return {std::move(texts_), complete_};
    }

  private:
    bool full() const { return texts_.size() == budgets_.size(); }
    void fellShort() { complete_ = false; }
    std::size_t budget() const { return budgets_[texts_.size()]; }
    // Whether a part with a body of `bytes` fits the item being filled, under the widest header its range can
    // have.
    bool fits(std::string_view name, int first, int end, std::size_t bytes) const {
        const std::size_t used = item_.empty() ? 0 : item_.size() + 1;
        return used + headerSize(name, first, end) + bytes <= budget();
    }
    void addPart(const std::string& part) {
        if (!item_.empty() && item_.size() + 1 + part.size() > budget()) flush();
        if (full()) return fellShort();
        if (!item_.empty()) item_ += kRunSeparator;
        item_ += part;
    }
    void flush() {
        if (item_.empty()) return;
        texts_.push_back(std::move(item_));
        item_.clear();
    }

    std::vector<std::size_t> budgets_;
    std::vector<std::string> texts_;
    std::string item_;  // the item being filled
    bool complete_ = true;
};

std::optional<int> rangeNumber(std::string_view digits) {
    const auto value = parseDecimal(digits);
    if (!value || *value > 9999) return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<SettingItemContent> readTableItem(const TableSchema& schema, int first, int last,
                                                std::string_view body) {
    SettingItemContent content;
    content.table = schema.keyword;
    content.firstNumber = first;
    content.lastNumber = last;
    if (last > schema.maxNumber) return std::nullopt;
    if (body.empty()) return content;
    const auto pieces = splitPieces(body);
    if (!pieces) return std::nullopt;
    int previous = first - 1;
    for (const auto& piece : *pieces) {
        auto entry = tableEntry(schema, piece);
        if (!entry || entry->first <= previous || entry->first > last) return std::nullopt;
        previous = entry->first;
        content.entries.insert(std::move(*entry));
    }
    return content;
}

std::optional<SettingItemContent> readSectionItem(const Section& section, int first, int last,
                                                  std::string_view body) {
    const auto values = splitPieces(body);
    if (!values || last > static_cast<int>(section.rows.size()) ||
        values->size() != static_cast<std::size_t>(last - first + 1)) {
        return std::nullopt;
    }
    SettingItemContent content;
    for (std::size_t i = 0; i < values->size(); ++i) {
        content.fields.emplace_back(section.rows[static_cast<std::size_t>(first - 1) + i], (*values)[i]);
    }
    return content;
}

// The name and range of a run's head ("dhcps lan0 1-7"), the text before its first '='.
struct RunHead {
    std::string_view name;
    int first = 0;
    int last = 0;
};

std::optional<RunHead> readHead(std::string_view head) {
    const auto space = head.rfind(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const auto dash = head.find('-', space);
    if (dash == std::string_view::npos) return std::nullopt;
    const auto first = rangeNumber(head.substr(space + 1, dash - space - 1));
    const auto last = rangeNumber(head.substr(dash + 1));
    if (!first || !last || *first < 1 || *last < *first) return std::nullopt;
    return RunHead{head.substr(0, space), *first, *last};
}

std::optional<SettingItemContent> readRun(std::string_view text) {
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const auto head = readHead(text.substr(0, equals));
    if (!head) return std::nullopt;
    const std::string_view body = text.substr(equals + 1);
    if (const auto* schema = findTableSchema(head->name))
        return readTableItem(*schema, head->first, head->last, body);
    if (const auto* section = findSection(head->name))
        return readSectionItem(*section, head->first, head->last, body);
    return std::nullopt;
}

}  // namespace

SettingItemTexts settingItemTexts(const std::vector<int>& groupSizes, const std::vector<std::string>& fields,
                                  const Tables& tables) {
    ItemPacker packer(groupSizes);
    std::vector<std::pair<int, std::string>> pieces;
    for (const auto& section : sections()) {
        pieces.clear();
        for (const std::size_t row : section.rows) {
            pieces.emplace_back(static_cast<int>(pieces.size()) + 1, escaped(fields.at(row)));
        }
        packer.pack(section.name, pieces, static_cast<int>(pieces.size()), false);
    }
    for (const auto& schema : tableSchemas()) {
        pieces.clear();
        if (const auto it = tables.find(schema.keyword); it != tables.end()) {
            for (const auto& [number, entry] : it->second) {
                pieces.emplace_back(number, escaped(std::to_string(number) + " " + entry));
            }
        }
        packer.pack(schema.keyword, pieces, schema.maxNumber, true);
    }
    return std::move(packer).result();
}

std::optional<std::vector<SettingItemContent>> readSettingItem(std::string_view text) {
    // Most other texts end at their first head.
    if (!readHead(text.substr(0, text.find('=')))) return std::nullopt;
    const auto runs = splitRuns(text);
    if (!runs) return std::nullopt;
    std::vector<SettingItemContent> contents;
    for (const auto run : *runs) {
        auto content = readRun(run);
        if (!content) return std::nullopt;
        contents.push_back(std::move(*content));
    }
    return contents;
}

void applySettingItem(const std::vector<SettingItemContent>& contents, std::vector<std::string>& fields,
                      Tables& tables) {
    for (const auto& content : contents) {
        for (const auto& [row, value] : content.fields) fields.at(row) = value;
        if (content.table.empty()) continue;
        auto& table = tables[content.table];
        table.erase(table.lower_bound(content.firstNumber), table.upper_bound(content.lastNumber));
        table.insert(content.entries.begin(), content.entries.end());
    }
}

}  // namespace kvx::sim
