/*
 * Reads and writes the committed device memory as a tab-separated text file of records. Saving
 * compares the committed memory with the factory memory and writes one escaped record per
 * difference under a header line. Loading copies the factory memory, applies each record to that
 * copy, and hands it to the device only when the whole file has parsed. A record can fail in two
 * ways: a Garbled exception abandons the whole file, while a returned warning string skips only
 * that record.
 */
#include "sim/state_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "sim/config_schema.h"
#include "sim/text_escape.h"
#include "sim/value_rules.h"

namespace kvx::sim {
namespace {

// The loader compares this against the whole first line, so a file with any other header is
// treated as garbled rather than read.
constexpr std::string_view kHeader = "kvx-sim state 1";
constexpr std::size_t kRecordParts = 4;
// Keeps the parsed value well inside int range before the cast in recordNumber.
constexpr long kMaxRecordNumber = 1'000'000;

// Thrown for input that makes the whole file unusable; loadStateFile catches only this type, so it
// does not leave the loader.
struct Garbled : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Every tab starts a new part, so a trailing tab yields an empty fifth part and the line is
// refused; tabs inside values never appear raw because escapeBytes writes them escaped.
std::vector<std::string> splitRecord(std::string_view line) {
    std::vector<std::string> parts;
    for (;;) {
        const auto tab = line.find('\t');
        auto part = unescapeBytes(line.substr(0, tab));
        if (!part) throw Garbled("bad escape sequence");
        parts.push_back(std::move(*part));
        if (tab == std::string_view::npos) break;
        line.remove_prefix(tab + 1);
    }
    if (parts.size() != kRecordParts) throw Garbled("expected 4 tab-separated parts");
    return parts;
}

int recordNumber(const std::string& text) {
    const auto value = parseDecimal(text);
    // The message quotes the decoded text, e.g. bad number "12a".
    if (!value || *value > kMaxRecordNumber) throw Garbled("bad number \"" + text + "\"");
    return static_cast<int>(*value);
}

// Applies one record to `memory`; returns a warning for a record that names nothing this device has.
std::string applyRecord(const std::vector<std::string>& parts, const DeviceState& device,
                        DeviceState::Memory& memory) {
    if (parts[0] == "field") {
        // A key holding a line feed names a field under a block heading: "wan0\n  key:" is looked
        // up as block "wan0" and key "  key:".
        const auto newline = parts[2].find('\n');
        const auto index = newline == std::string::npos
                               ? device.fieldIndex(parts[1], parts[2])
                               : device.fieldIndex(parts[1], std::string_view(parts[2]).substr(0, newline),
                                                   std::string_view(parts[2]).substr(newline + 1));
        if (!index) return "no field \"" + parts[1] + "/" + parts[2] + "\"";
        memory.fields[*index] = parts[3];
        return {};
    }
    if (parts[0] == "item") {
        // A malformed number here is Garbled and drops the whole file, while a well-formed number
        // outside this layout only skips the record.
        const int group = recordNumber(parts[1]);
        const int item = recordNumber(parts[2]);
        // Group and item are one-based in the file, so group 4 item 12 writes
        // memory.groups[3][11].
        if (group < 1 || group > static_cast<int>(memory.groups.size()) || item < 1 ||
            item > static_cast<int>(memory.groups[static_cast<std::size_t>(group) - 1].size())) {
            return "no item " + parts[1] + " " + parts[2] + " in this layout";
        }
        memory.groups[static_cast<std::size_t>(group) - 1][static_cast<std::size_t>(item) - 1] = parts[3];
        return {};
    }
    if (parts[0] == "entry") {
        const int number = recordNumber(parts[2]);
        const auto table = memory.tables.find(parts[1]);
        if (table == memory.tables.end()) return "no table \"" + parts[1] + "\"";
        // The number is stored as parsed, and a later record with the same table and number
        // overwrites an earlier one.
        table->second[number] = parts[3];
        return {};
    }
    throw Garbled("unknown record \"" + parts[0] + "\"");
}

std::string record(std::string_view kind, std::string_view a, std::string_view b, std::string_view value) {
    return std::string(kind) + "\t" + escapeBytes(a) + "\t" + escapeBytes(b) + "\t" + escapeBytes(value) +
           "\n";
}

std::string formatState(const DeviceState& device) {
    const auto& schema = configSchema();
    const auto& committed = device.committed();
    const auto& factory = device.factory();
    // The header is written even when nothing differs, so a device at factory saves to a one-line
    // file that loads back as factory.
    std::string text = std::string(kHeader) + "\n";
    for (std::size_t i = 0; i < schema.size(); ++i) {
        // A field is written only when its schema entry has initial set and its committed value
        // differs from factory.
        if (schema[i].initial && committed.fields[i] != factory.fields[i]) {
            const std::string key =
                schema[i].block.empty() ? schema[i].key : schema[i].block + "\n" + schema[i].key;
            text += record("field", schema[i].section, key, committed.fields[i]);
        }
    }
    for (std::size_t g = 0; g < committed.groups.size(); ++g) {
        for (std::size_t i = 0; i < committed.groups[g].size(); ++i) {
            if (committed.groups[g][i] == factory.groups[g][i]) continue;
            text += record("item", std::to_string(g + 1), std::to_string(i + 1), committed.groups[g][i]);
        }
    }
    // Table entries are written without any factory comparison.
    for (const auto& [keyword, table] : committed.tables) {
        for (const auto& [number, entry] : table) {
            text += record("entry", keyword, std::to_string(number), entry);
        }
    }
    return text;
}

}  // namespace

void loadStateFile(const std::string& path, DeviceState& device, std::ostream& messages) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        messages << "kvx-sim: state file " << path << " not found; starting from the factory settings\n";
        return;
    }
    // Records land on a copy of the factory memory, so anything the file does not mention stays at
    // factory, and the device is untouched until every line has parsed.
    DeviceState::Memory memory = device.factory();
    std::string line;
    // Starts at 1 for the header and is bumped before each later line, so messages give the file's
    // own line number, blank lines counted.
    int lineNumber = 1;
    try {
        if (!std::getline(file, line) || line != kHeader)
            throw Garbled("first line is not \"kvx-sim state 1\"");
        while (std::getline(file, line)) {
            ++lineNumber;
            if (line.empty()) continue;
            const std::string warning = applyRecord(splitRecord(line), device, memory);
            if (!warning.empty()) {
                messages << "kvx-sim: state file " << path << " line " << lineNumber << ": " << warning
                         << "; record skipped\n";
            }
        }
    } catch (const Garbled& error) {
        messages << "kvx-sim: state file " << path << " line " << lineNumber << ": " << error.what()
                 << "; the file is ignored and the factory settings are used\n";
        return;
    }
    // Reached only after the whole file has parsed; skipped records have already been reported.
    device.restore(std::move(memory));
}

bool saveStateFile(const std::string& path, const DeviceState& device, std::ostream& messages) {
    // Writing beside the target and renaming keeps a partly written file from replacing the old
    // state.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << formatState(device);
        // Flushing before the check makes write errors show in the stream state while the file is
        // still open; the end of the block closes it before the rename.
        file.flush();
        if (!file) {
            messages << "kvx-sim: cannot write state file " << temporary << "\n";
            // Removing the temporary file on either failure leaves only the old state file behind.
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        messages << "kvx-sim: cannot replace state file " << path << "\n";
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace kvx::sim
