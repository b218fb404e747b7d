/*
 * Keeps the device's three copies of memory (factory, committed, working) and keeps each copy's
 * setting items in step with its fields and tables. The constructor builds the factory copy from
 * the schema rows, the group layout and the table schemas, then copies it into committed and
 * working. Field and table changes go to working and rewrite its items through writeSettingItems,
 * while setItem reads a text the other way, into fields and tables. commit, revert, forgetField
 * and restore move whole copies or single fields between the copies, and the commit listener runs
 * after commit and forgetField.
 */
#include "sim/device_state.h"

#include <iostream>

#include "sim/config_schema.h"
#include "sim/factory_items.h"
#include "sim/table_schema.h"

namespace kvx::sim {
namespace {

constexpr std::string_view kFirmwarePlaceholder = "{firmware}";

// The parts are joined with newlines, so section "ip", no block and key "mtu" give "ip\n\nmtu";
// the two-part lookup passes an empty block and so meets the same keys.
std::string indexKey(std::string_view section, std::string_view block, std::string_view key) {
    std::string joined(section);
    joined += '\n';
    joined += block;
    joined += '\n';
    joined += key;
    return joined;
}

std::string withFirmware(std::string value, std::string_view firmware) {
    // The search resumes behind the inserted firmware text, so a firmware string that itself
    // contains the placeholder is not replaced again and the loop ends; "v{firmware}" with
    // firmware "1.2" gives "v1.2".
    for (auto pos = value.find(kFirmwarePlaceholder); pos != std::string::npos;
         pos = value.find(kFirmwarePlaceholder, pos + firmware.size())) {
        value.replace(pos, kFirmwarePlaceholder.size(), firmware);
    }
    return value;
}

}  // namespace

DeviceState::DeviceState(std::string_view firmware, const std::vector<int>& groupSizes) {
    const auto& schema = configSchema();
    for (std::size_t i = 0; i < schema.size(); ++i) {
        const auto& row = schema[i];
        // Only rows with an initial value are indexed, so headings never resolve as fields, yet
        // every row gets a slot in fields so that indexes stay equal to schema rows.
        if (row.initial) fieldIndex_.emplace(indexKey(row.section, row.block, row.key), i);
        factory_.fields.push_back(row.initial ? withFirmware(*row.initial, firmware) : std::string());
    }
    for (std::size_t g = 0; g < groupSizes.size(); ++g) {
        auto& items = factory_.groups.emplace_back();
        // The groups are counted from 0 here but handed to factoryItem from 1, and items from 1 as
        // well.
        for (int i = 1; i <= groupSizes[g]; ++i) items.push_back(factoryItem(static_cast<int>(g) + 1, i));
    }
    for (const auto& table : tableSchemas()) factory_.tables.emplace(table.keyword, Table{});
    // groupSizes_ must be set before writeSettingItems, which reads it; the factory write also
    // sets itemsComplete_, so the warning later fires only when a working change turns a complete
    // layout incomplete.
    groupSizes_ = groupSizes;
    writeSettingItems(factory_);
    committed_ = factory_;
    working_ = factory_;
}

std::optional<std::string> DeviceState::showSection(std::string_view section) const {
    const auto& schema = configSchema();
    std::string reply;
    bool found = false;
    for (std::size_t i = 0; i < schema.size(); ++i) {
        if (schema[i].section != section) continue;
        found = true;
        reply += schema[i].key;
        // Heading rows, which have no initial value, show only their key; field rows show the key,
        // a space and the working value.
        if (schema[i].initial) reply += " " + working_.fields[i];
        reply += "\r\n";
    }
    if (!found) return std::nullopt;
    return reply;
}

std::optional<std::size_t> DeviceState::fieldIndex(std::string_view section, std::string_view key) const {
    return fieldIndex(section, {}, key);
}

std::optional<std::size_t> DeviceState::fieldIndex(std::string_view section, std::string_view block,
                                                   std::string_view key) const {
    const auto it = fieldIndex_.find(indexKey(section, block, key));
    if (it == fieldIndex_.end()) return std::nullopt;
    return it->second;
}

void DeviceState::setField(std::size_t index, std::string value) {
    working_.fields.at(index) = std::move(value);
    writeSettingItems(working_);
}

void DeviceState::writeSettingItems(Memory& memory) {
    // The texts come in layout order across all groups; complete is false when the settings did
    // not all fit into the items.
    const auto [texts, complete] = settingItemTexts(groupSizes_, memory.fields, memory.tables);
    // Said once when a change leaves part of the settings in no item (a layout too small from the start
    // says nothing).
    if (&memory == &working_ && !complete && itemsComplete_) {
        std::cerr << "kvx-sim: the items of the layout no longer hold every setting; an archive saved now "
                     "misses the last sections or table entries\n";
    }
    itemsComplete_ = complete;
    // next counts items across the groups, so the texts fill group 1 first, then group 2; an item
    // past the last text that does not read as a setting item keeps its text.
    std::size_t next = 0;
    for (std::size_t g = 0; g < memory.groups.size(); ++g) {
        for (std::size_t i = 0; i < memory.groups[g].size(); ++i, ++next) {
            std::string& item = memory.groups[g][i];
            if (next < texts.size()) {
                item = texts[next];
            } else if (readSettingItem(item)) {
                item = factoryItem(static_cast<int>(g) + 1, static_cast<int>(i) + 1);
            }
        }
    }
}

const std::vector<std::string>* DeviceState::group(int group) const {
    if (group < 1 || group > groupCount()) return nullptr;
    return &working_.groups[static_cast<std::size_t>(group) - 1];
}

bool DeviceState::setItem(int group, int item, std::string text) {
    if (group < 1 || group > groupCount()) return false;
    auto& items = working_.groups[static_cast<std::size_t>(group) - 1];
    if (item < 1 || item > static_cast<int>(items.size())) return false;
    // Unlike the other setters this does not rewrite the items: the parsed content goes into the
    // working fields and tables, and a text that reads as no setting item only replaces the item.
    if (const auto content = readSettingItem(text))
        applySettingItem(*content, working_.fields, working_.tables);
    items[static_cast<std::size_t>(item) - 1] = std::move(text);
    return true;
}

void DeviceState::setTable(std::string_view keyword, Table entries) {
    const auto it = working_.tables.find(keyword);
    if (it == working_.tables.end()) return;
    it->second = std::move(entries);
    writeSettingItems(working_);
}

const DeviceState::Table* DeviceState::table(std::string_view keyword) const {
    const auto it = working_.tables.find(keyword);
    return it == working_.tables.end() ? nullptr : &it->second;
}

void DeviceState::commit() {
    committed_ = working_;
    if (commitListener_) commitListener_();
}

void DeviceState::revert() { working_ = committed_; }

void DeviceState::setFactoryField(std::size_t index, std::string value) {
    // The same value goes into all three copies, and each copy's items are rewritten from it.
    factory_.fields.at(index) = value;
    committed_.fields.at(index) = value;
    working_.fields.at(index) = std::move(value);
    for (Memory* memory : {&factory_, &committed_, &working_}) writeSettingItems(*memory);
}

void DeviceState::forgetField(std::size_t index) {
    // The factory copy is left as it is; the listener then runs, as after a commit, so the loss is
    // saved too.
    committed_.fields.at(index) = factory_.fields.at(index);
    working_.fields.at(index) = factory_.fields.at(index);
    for (Memory* memory : {&committed_, &working_}) writeSettingItems(*memory);
    if (commitListener_) commitListener_();
}

void DeviceState::restore(Memory memory) {
    // The items read over the factory settings must give the memory's: every setting that differs from the
    // factory one is in some item, with its value.
    auto fields = factory_.fields;
    // The items are replayed over the factory values; when that does not give the memory's fields
    // and tables, its items are rewritten before it becomes the committed copy, and since that
    // memory is not working_ no warning is printed.
    auto tables = factory_.tables;
    for (const auto& items : memory.groups) {
        for (const auto& item : items) {
            if (const auto content = readSettingItem(item)) applySettingItem(*content, fields, tables);
        }
    }
    if (fields != memory.fields || tables != memory.tables) writeSettingItems(memory);
    committed_ = std::move(memory);
    // Working starts as a copy of the restored committed memory, as after a restart.
    working_ = committed_;
}

}  // namespace kvx::sim
