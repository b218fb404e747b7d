// The simulated device's memory: its configuration (the fields of config_schema.h), its numbered tables (NAT,
// filters, routes, host names: table_commands.h) and its setting items (the groups that "getdata" and
// "putdata" address), each held twice.
//
// The items hold the settings (setting_items.h): the device keeps them in step with its fields and tables in
// each copy, so a set command or a table change shows in the next getdata and a putdata of a setting item
// sets what it names.
//
// The working copy is what show, set, getdata and putdata see. The committed copy is what the device keeps
// over a restart: commit() (savedata) copies working to committed, revert() (savedata cancel) copies
// committed back to working. Connections come and go without touching either copy.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sim/setting_items.h"

namespace kvx::sim {

class DeviceState {
  public:
    // Field values, one per row of configSchema() (headings hold ""), and the items of each group.
    // A numbered table: entry number -> the entry's arguments as the add command gave them.
    using Table = TableEntries;

    struct Memory {
        std::vector<std::string> fields;
        std::vector<std::vector<std::string>> groups;
        Tables tables;  // by keyword ("nat"); every table, empty or not
        bool operator==(const Memory&) const = default;
    };

    static constexpr std::size_t kMaxItemBytes = 127;

    // groupSizes[g - 1] is the number of items of group g.
    DeviceState(std::string_view firmware, const std::vector<int>& groupSizes);

    // The reply lines of "show <section>", each ending in CR LF; nullopt for an unknown section.
    std::optional<std::string> showSection(std::string_view section) const;

    // The row of configSchema() that holds the field, or nullopt (headings are not fields).
    std::optional<std::size_t> fieldIndex(std::string_view section, std::string_view key) const;
    const std::string& field(std::size_t index) const { return working_.fields.at(index); }
    // The same for a sub-key under a block heading (config_schema.h); an empty block is fieldIndex() above.
    std::optional<std::size_t> fieldIndex(std::string_view section, std::string_view block,
                                          std::string_view key) const;
    void setField(std::size_t index, std::string value);

    int groupCount() const { return static_cast<int>(working_.groups.size()); }
    // The working items of group `group` (from 1), or nullptr when there is no such group.
    const std::vector<std::string>* group(int group) const;
    // False when the group or the item (from 1) does not exist. A text that reads as a setting item sets the
    // fields or table entries it names too.
    bool setItem(int group, int item, std::string text);

    // The working copy of the table with this keyword, or nullptr when the device has no such table.
    const Table* table(std::string_view keyword) const;
    // Replaces the working copy of an existing table (and rewrites the items).
    void setTable(std::string_view keyword, Table entries);

    void commit();
    void revert();
    // The field's factory value, in both copies too (for what the command line gives before a state loads).
    void setFactoryField(std::size_t index, std::string value);
    // The field's factory value in both copies, as a device that lost it over a restart (then saved as a
    // commit is).
    void forgetField(std::size_t index);

    const Memory& committed() const { return committed_; }
    const Memory& factory() const { return factory_; }
    // Replaces both copies, as after a restart with this memory (used when a saved state is loaded). When the
    // items do not hold every field and table entry that differs from the factory ones, with its value (a
    // state saved by a simulator whose items held less), they are rewritten from the fields and tables;
    // otherwise they are kept as they are, texts of their own included.
    void restore(Memory memory);

    // Called after every commit (the simulator saves its state file there).
    void setCommitListener(std::function<void()> listener) { commitListener_ = std::move(listener); }

  private:
    // Rewrites the setting items from the fields and tables of `memory`; an item no longer needed that still
    // holds a setting item's text gets its factory text back (so nothing stale is read from it).
    void writeSettingItems(Memory& memory);

    std::unordered_map<std::string, std::size_t> fieldIndex_;
    std::vector<int> groupSizes_;
    bool itemsComplete_ = false;  // whether the last items written held every setting
    Memory factory_;
    Memory committed_;
    Memory working_;
    std::function<void()> commitListener_;
};

}  // namespace kvx::sim
