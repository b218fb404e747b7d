// Fuzz target: every area's load table reading replies. The first two bytes pick one show command of one
// area (its load step) and the kind of reply (the second byte's lowest bit):
//   - even: the rest is the reply itself. Every text a row reads stays within its length and its line.
//   - odd: the rest, split at line ends, gives values; the reply holds each row's line in the device's layout
//     (blocks under their headings) with those values, which may hold any key. Each row must read exactly
//     what it reads from a reply of its own line alone: no value supplies another field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "settings/areas/all_areas.h"
#include "settings/areas/record_parts.h"
#include "settings/engine/load_store.h"

namespace {

using kvx::settings::AllAreas;
using kvx::settings::Conversion;
using kvx::settings::Field;
using kvx::settings::LoadRow;
using kvx::settings::LoadStep;
using kvx::settings::ReadRow;
using kvx::settings::SettingsRecord;

std::string Echo(const LoadStep& step) {
    std::string echo = step.command;
    while (!echo.empty() && (echo.back() == '\r' || echo.back() == '\n')) echo.pop_back();
    return echo + "\r\n";
}

// The values of the input: its pieces between line ends and NULs (a device line never holds them).
std::vector<std::string> Values(std::string_view text) {
    std::vector<std::string> values(1);
    for (const char c : text) {
        if (c == '\r' || c == '\n' || c == '\0') {
            values.emplace_back();
        } else {
            values.back() += c;
        }
    }
    return values;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// Another row of the step whose line the row's key would also match (a key that starts another key where
// the row searches, or a second row of the same key): the first line wins there by design. A row searching
// a block can meet the lines of rows without one printed under it.
bool SharesItsLine(const LoadStep& step, const LoadRow& row) {
    for (const LoadRow& other : step.rows) {
        if (&other == &row || other.conversion == Conversion::kReplyText) continue;
        if (!row.block.empty() && other.block != row.block && !other.block.empty()) continue;
        if (Lower(other.key).starts_with(Lower(row.key))) return true;
    }
    return false;
}

// A load step and, per row, whether SharesItsLine holds (worked out once).
struct Step {
    const LoadStep* step;
    std::vector<bool> sharesItsLine;  // per row
};

const std::vector<Step>& AllSteps() {
    static const std::vector<Step> steps = [] {
        std::vector<Step> all;
        for (const auto& area : AllAreas()) {
            for (const LoadStep& step : area.table().load) {
                Step s{&step, {}};
                for (const LoadRow& row : step.rows) s.sharesItsLine.push_back(SharesItsLine(step, row));
                all.push_back(std::move(s));
            }
        }
        return all;
    }();
    return steps;
}

// The row's line with the value, under the heading when one is given.
std::string RowLine(const std::string& heading, const LoadRow& row, const std::string& value) {
    std::string line;
    if (!heading.empty()) line += heading + "\r\n";
    return line + row.key + (row.skipSeparator ? " " : "") + value + "\r\n";
}

// One record for every read (a record is large; making one per row would cost more than the reads).
SettingsRecord& Record() {
    static SettingsRecord record;
    return record;
}

// What the row reads from the reply: the text of each field it fills.
std::vector<std::string> RowRead(const LoadStep& step, const LoadRow& row, std::string_view reply) {
    ReadRow(row, reply, Record(), step.command);
    std::vector<std::string> texts;
    for (const Field* field : {&row.field, &row.mask}) {
        if (*field) texts.push_back(field->text(Record()));
    }
    for (const Field& word : row.words) texts.push_back(word.text(Record()));
    return texts;
}

void CheckRandomReply(const LoadStep& step, std::string_view reply) {
    for (const LoadRow& row : step.rows) {
        ReadRow(row, reply, Record(), step.command);
        if (row.conversion != Conversion::kText || !row.field.isText()) continue;
        const std::string text = row.field.text(Record());
        if (text.size() > row.maxLength) std::abort();
        if (text.find_first_of("\r\n") != std::string::npos) std::abort();
    }
}

void CheckValuesHoldingKeys(const Step& checked, std::string_view input) {
    const LoadStep& step = *checked.step;
    const std::vector<std::string> values = Values(input);
    const std::string echo = Echo(step);
    std::string reply = echo;
    std::string lastBlock;
    for (std::size_t i = 0; i < step.rows.size(); ++i) {
        const LoadRow& row = step.rows[i];
        if (row.conversion == Conversion::kReplyText) continue;
        // Rows of one block follow its heading; the heading is printed once.
        reply += RowLine(row.block == lastBlock ? std::string() : row.block, row, values[i % values.size()]);
        lastBlock = row.block;
    }
    reply += "KVX-907# ";
    for (std::size_t i = 0; i < step.rows.size(); ++i) {
        const LoadRow& row = step.rows[i];
        if (row.conversion == Conversion::kReplyText || checked.sharesItsLine[i]) continue;
        const std::string alone = echo + RowLine(row.block, row, values[i % values.size()]) + "KVX-907# ";
        if (RowRead(step, row, reply) != RowRead(step, row, alone)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::vector<Step>& steps = AllSteps();
    const Step& step = steps[(data[0] * 256u + data[1] / 2u) % steps.size()];
    const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    if (data[1] % 2 == 0) {
        CheckRandomReply(*step.step, rest);
    } else {
        CheckValuesHoldingKeys(step, rest);
    }
    return 0;
}
