#include "sim/setting_items.h"

#include "sim/config_schema.h"

namespace kvx::sim {
namespace {

std::string_view withoutIndent(std::string_view key) {
    const auto start = key.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view{} : key.substr(start);
}

bool isSecret(std::string_view heading, std::string_view key) {
    const std::string_view bare = withoutIndent(key);
    const bool wirelessKey = bare.size() == 5 && bare.starts_with("key") && bare.ends_with(':');
    return wirelessKey || key.find("password") != std::string_view::npos ||
           heading.find("password") != std::string_view::npos;
}

// The label of every field an item may hold, in schema order: (row, label).
std::vector<std::pair<std::size_t, std::string>> itemFields() {
    std::vector<std::pair<std::size_t, std::string>> fields;
    const auto& schema = configSchema();
    std::string heading;
    for (std::size_t row = 0; row < schema.size(); ++row) {
        const ReplyLine& field = schema[row];
        const bool indented = field.key.starts_with(' ');
        if (!field.initial) {
            heading = withoutIndent(field.key);
            continue;
        }
        if (!indented) heading.clear();
        if (field.section == "version" || isSecret(heading, field.key)) continue;
        std::string label = field.section;
        if (indented && !heading.empty()) label += " " + heading;
        label += " ";
        label += withoutIndent(field.key);
        fields.emplace_back(row, std::move(label));
    }
    return fields;
}

}  // namespace

std::vector<SettingItem> settingItems(const std::vector<int>& groupSizes) {
    const auto fields = itemFields();
    std::vector<SettingItem> items;
    std::size_t next = 0;
    for (std::size_t g = 0; g < groupSizes.size(); ++g) {
        for (int i = 1; i <= groupSizes[g] / 2 && next < fields.size(); ++i, ++next) {
            items.push_back({static_cast<int>(g) + 1, i, fields[next].first, fields[next].second});
        }
    }
    return items;
}

std::string settingItemText(const SettingItem& item, std::string_view value) {
    std::string text = item.label;
    text += ' ';
    text += value;
    return text;
}

std::optional<std::string> settingItemValue(const SettingItem& item, std::string_view text) {
    if (!text.starts_with(item.label)) return std::nullopt;
    const std::string_view rest = text.substr(item.label.size());
    if (rest.empty()) return std::string();
    if (rest.front() != ' ') return std::nullopt;
    return std::string(rest.substr(1));
}

}  // namespace kvx::sim
