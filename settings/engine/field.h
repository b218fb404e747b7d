// Field: one member of a SettingsRecord, named and reachable on either instance.
//
// A field is a name (as the area tables give it, e.g. "routerName", "dhcps[1].rangeStart") and an accessor
// that finds the member in a record. Members are texts (std::string) or numbers (device_number.h: held as
// the device reports them, whatever width the area states), so two records are compared exactly as the
// device's values are: texts byte for byte, numbers by value.
//
// Adding an area: describe each of its members as a Field, usually with MemberField (a chain of member
// pointers) or, for an element of an indexed group, with a small lambda returning the member.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "settings/engine/settings_record.h"

namespace kvx::settings {

using ValueRef = std::variant<std::string*, std::int64_t*>;

class Field {
  public:
    Field() = default;

    // `get` takes a SettingsRecord& and returns a reference to one of its members.
    template <class Get>
    Field(std::string name, Get get)
        : name_(std::move(name)),
          access_([get](SettingsRecord& record) -> ValueRef { return &get(record); }) {
        using Member = std::remove_cvref_t<decltype(get(std::declval<SettingsRecord&>()))>;
        static_assert(std::is_constructible_v<ValueRef, Member*>,
                      "a field is a text or a number");
        isText_ = std::is_same_v<Member, std::string>;
    }

    const std::string& name() const { return name_; }
    bool isText() const { return isText_; }
    explicit operator bool() const { return static_cast<bool>(access_); }

    ValueRef in(SettingsRecord& record) const { return access_(record); }

    // The value as text: a text member unchanged, a number in decimal.
    std::string text(const SettingsRecord& record) const;
    // The value as a number: a number member, or the decimal value of a text member.
    std::int64_t number(const SettingsRecord& record) const;
    // Sets a text member; a number member takes the text's decimal value.
    void setText(SettingsRecord& record, std::string_view value) const;
    // Sets a number member; a text member takes the decimal text.
    void setNumber(SettingsRecord& record, std::int64_t value) const;

    bool differs(const SettingsRecord& a, const SettingsRecord& b) const;
    // Sets the member in `to` to its value in `from`.
    void copyValue(SettingsRecord& to, const SettingsRecord& from) const;

  private:
    // The accessor only locates the member; reading through it does not change the record.
    ValueRef in(const SettingsRecord& record) const { return access_(const_cast<SettingsRecord&>(record)); }

    std::string name_;
    std::function<ValueRef(SettingsRecord&)> access_;
    bool isText_ = false;
};

// A field reached through a chain of member pointers from the record, for example
// MemberField("routerName", &SettingsRecord::main, &MainPart::router, &RouterRecord::routerName).
template <class... Members>
Field MemberField(std::string name, Members... path) {
    return Field(std::move(name),
                 [=](SettingsRecord& record) -> decltype(auto) { return (record.*....*path); });
}

}  // namespace kvx::settings
