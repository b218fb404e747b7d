/*
 * Reads and writes one member of a settings record through the pointer that in() returns, whether
 * that member is a string or a number. A text read of a number gives decimal text, and a number
 * read of a string gives the DecimalValue of the text, so any field can be used either way.
 * copyValue goes through the field's own kind.
 */
#include "settings/engine/field.h"

#include "settings/engine/reply_value.h"

namespace kvx::settings {

namespace {

// Lets std::visit take one lambda per pointer kind: the std::string* one for text members and the
// generic one for every numeric member.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

std::string Field::text(const SettingsRecord& record) const {
    return std::visit(
        Overloaded{[](const std::string* value) { return *value; },
                   [](const auto* value) { return std::to_string(static_cast<std::int64_t>(*value)); }},
        in(record));
}

std::int64_t Field::number(const SettingsRecord& record) const {
    return std::visit(Overloaded{[](const std::string* value) { return DecimalValue(*value); },
                                 [](const auto* value) { return static_cast<std::int64_t>(*value); }},
                      in(record));
}

// Text written into a numeric member is stored as its DecimalValue, cast to the member's type.
void Field::setText(SettingsRecord& record, std::string_view value) const {
    std::visit(Overloaded{[&](std::string* member) { member->assign(value); },
                          [&](auto* member) {
                              *member =
                                  static_cast<std::remove_pointer_t<decltype(member)>>(DecimalValue(value));
                          }},
               in(record));
}

void Field::setNumber(SettingsRecord& record, std::int64_t value) const {
    std::visit(Overloaded{[&](std::string* member) { *member = std::to_string(value); },
                          [&](auto* member) {
                              *member = static_cast<std::remove_pointer_t<decltype(member)>>(value);
                          }},
               in(record));
}

void Field::copyValue(SettingsRecord& to, const SettingsRecord& from) const {
    if (isText_) {
        setText(to, text(from));
    } else {
        setNumber(to, number(from));
    }
}

bool Field::differs(const SettingsRecord& a, const SettingsRecord& b) const {
    const ValueRef left = in(a);
    const ValueRef right = in(b);
    // Both sides come from the same Field, so right holds the same pointer type as left and get_if
    // finds it. Strings compare by content and numbers by value.
    return std::visit([&](auto* value) { return *value != **std::get_if<decltype(value)>(&right); }, left);
}

}  // namespace kvx::settings
