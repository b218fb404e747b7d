/*
 * Builders that fill LoadRow and StoreRow values for the area tables. Each sets the conversion or
 * the command form and leaves every other member at its default: any mode, no restart, the default
 * length and '/' as separator. Load builders share Row, and two-value conversions put their second
 * field in mask. Store builders either keep a pattern with its fields or work out the whole
 * command for each value ahead of time, so the engine only picks one by the field's number.
 */
#include "settings/engine/area_table.h"

#include <utility>

namespace kvx::settings {

namespace {

LoadRow Row(std::string key, Conversion conversion, Field field) {
    LoadRow row;
    row.key = std::move(key);
    row.conversion = conversion;
    row.field = std::move(field);
    return row;
}

}  // namespace

LoadRow Read(std::string key, Field field) {
    return Row(std::move(key), Conversion::kText, std::move(field));
}

LoadRow ReadNumber(std::string key, Field field) {
    return Row(std::move(key), Conversion::kNumber, std::move(field));
}

LoadRow ReadAddress(std::string key, Field field) {
    return Row(std::move(key), Conversion::kAddress, std::move(field));
}

LoadRow ReadAddressWithPrefix(std::string key, Field address, Field mask) {
    LoadRow row = Row(std::move(key), Conversion::kAddressWithPrefix, std::move(address));
    row.mask = std::move(mask);
    return row;
}

// The second number goes in mask, the same member kAddressWithPrefix uses for its prefix length.
LoadRow ReadNumberPair(std::string key, char separator, Field first, Field second) {
    LoadRow row = Row(std::move(key), Conversion::kNumberPair, std::move(first));
    row.mask = std::move(second);
    row.separator = separator;
    return row;
}

// The row's own field stays empty because the values go into words instead.
LoadRow ReadWords(std::string key, std::vector<Field> words) {
    LoadRow row = Row(std::move(key), Conversion::kWords, Field());
    row.words = std::move(words);
    return row;
}

// The key stays empty because this conversion takes the whole reply, not a keyed line.
LoadRow ReadReplyText(Field field, std::size_t maxLength) {
    LoadRow row = Row({}, Conversion::kReplyText, std::move(field));
    row.maxLength = maxLength;
    return row;
}

StoreRow Command(std::string pattern, std::vector<Field> fields) {
    StoreRow row;
    row.pattern = std::move(pattern);
    row.fields = std::move(fields);
    return row;
}

// Index n of choices is the command for value n: Choice("ether mode", f, {"auto", "full"}) gives
// "ether mode auto\r" for 0 and "ether mode full\r" for 1. The pattern stays empty, which
// RowCommands reads as a choice row.
StoreRow Choice(std::string_view prefix, Field field, const std::vector<std::string_view>& words) {
    StoreRow row;
    row.fields.push_back(std::move(field));
    for (const std::string_view word : words) {
        row.choices.push_back(std::string(prefix) + " " + std::string(word) + "\r");
    }
    return row;
}

StoreRow Switch(std::string_view prefix, Field field) {
    return Choice(prefix, std::move(field), {"disable", "enable"});
}

// Each prefix gives a pair, with the clear-bit command first and the set-bit command second. For
// example, "bacp depart_add lan" with {"reject", "auto"} gives "bacp depart_add lan reject\r" and
// "bacp depart_add lan auto\r".
StoreRow BitCommands(Field bits, const std::vector<std::string>& prefixes, const std::array<std::string_view, 2>& words) {
    StoreRow row;
    row.fields.push_back(std::move(bits));
    for (const std::string& prefix : prefixes) {
        row.bitChoices.push_back({prefix + " " + std::string(words[0]) + "\r", prefix + " " + std::string(words[1]) + "\r"});
    }
    return row;
}

StoreRow WordsCommand(std::string pattern, std::vector<Field> fields, std::vector<std::vector<std::string>> words) {
    StoreRow row = Command(std::move(pattern), std::move(fields));
    row.words = std::move(words);
    // Pads words with empty lists, or cuts it, to one entry per field. RowCommands can then index
    // words by field and treat an empty entry as a plain "%s" or "%d" field.
    row.words.resize(row.fields.size());
    return row;
}

}  // namespace kvx::settings
