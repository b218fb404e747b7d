// Field groups: the Fields of a record group (record_group.h), one per member, named and reached from the
// group's one list of members.
//
//   KVX_FIELD_SET(RouterFieldSet, RouterRecord, KVX_ROUTER_MEMBERS);  (in the area's fields header)
//
// defines a struct with a Field for each VALUE, a std::array of Fields for each ARRAY and a std::array of the
// nested groups' field sets for each GROUPS, and declares BuildFieldSet for it.
//
// A nested group need not be declared by a member list: GROUPS (and a VALUE whose type MemberFieldsOf maps to
// a field set) takes any type with a BuildFieldSet for its field set, as an incoming-call rule, seven numbers
// named by a table of names, has (incoming_fields.h).
//
//   KVX_FIELD_SET_BUILDER(RouterFieldSet, KVX_ROUTER_MEMBERS)  (in the area's fields source)
//
// defines BuildFieldSet: each Field takes `prefix` + the member's name and reaches the member through
// `reach`, the function that finds the group in a record. An area builds its set once with an empty prefix
// and its group's reach (RouterRecordIn) and hands it out as a const reference:
//
//   static const RouterFieldSet fields = BuiltFieldSet<RouterFieldSet>("", &RouterRecordIn);
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "settings/engine/field.h"

namespace kvx::settings {

// Finds one group in a record.
template <class Group>
using GroupReach = std::function<Group&(SettingsRecord&)>;

template <class Group, class T>
Field GroupMemberField(std::string name, const GroupReach<Group>& reach, T Group::*member) {
    return Field(std::move(name),
                 [reach, member](SettingsRecord& record) -> T& { return reach(record).*member; });
}

template <class Group, class T, std::size_t N>
Field GroupElementField(const std::string& name, const GroupReach<Group>& reach,
                        std::array<T, N> Group::*array, std::size_t index) {
    return Field(
        name + "[" + std::to_string(index) + "]",
        [reach, array, index](SettingsRecord& record) -> T& { return (reach(record).*array)[index]; });
}

template <class Group, class Nested, std::size_t N>
GroupReach<Nested> NestedReach(const GroupReach<Group>& reach, std::array<Nested, N> Group::*array,
                               std::size_t index) {
    return [reach, array, index](SettingsRecord& record) -> Nested& { return (reach(record).*array)[index]; };
}

// The fields of one VALUE member: a Field, or, where the member's type is itself a group that has a field
// set (MemberFieldsOf specialised for its type beside its BuildFieldSet, as incoming_fields.h does for an
// incoming-call rule), that set, its fields named "name." followed by the set's own names.
template <class T>
struct MemberFieldsOf {
    using type = Field;
};
template <class T>
using MemberFields = typename MemberFieldsOf<T>::type;

template <class Group, class T>
void BuildMemberFields(Field& field, const std::string& name, const GroupReach<Group>& reach,
                       T Group::*member) {
    field = GroupMemberField(name, reach, member);
}

template <class Group, class T, class FieldSet>
void BuildMemberFields(FieldSet& set, const std::string& name, const GroupReach<Group>& reach,
                       T Group::*member) {
    BuildFieldSet(set, name + ".", GroupReach<T>([reach, member](SettingsRecord& record) -> T& {
                      return reach(record).*member;
                  }));
}

// A member's field name: the member's own, or the name its list gives it.
inline std::string MemberFieldName(const char* member) { return member; }
inline std::string MemberFieldName(const char*, const char* name) { return name; }

// A field set built whole: BuildFieldSet (declared by KVX_FIELD_SET beside the set) on a new set.
template <class FieldSet>
FieldSet BuiltFieldSet(const std::string& prefix, const GroupReach<typename FieldSet::RecordGroup>& reach) {
    FieldSet set;
    BuildFieldSet(set, prefix, reach);
    return set;
}

}  // namespace kvx::settings

#define KVX_FIELD_VALUE_(type, name, ...) ::kvx::settings::MemberFields<type> name;
#define KVX_FIELD_ARRAY_(type, name, count, ...) std::array<::kvx::settings::Field, count> name;
#define KVX_FIELD_GROUPS_(record, fieldSet, name, count, ...) std::array<fieldSet, count> name;

#define KVX_FIELD_SET(FieldSet, Record, MEMBERS)                       \
    struct FieldSet {                                                  \
        using RecordGroup = Record;                                    \
        MEMBERS(KVX_FIELD_VALUE_, KVX_FIELD_ARRAY_, KVX_FIELD_GROUPS_) \
    };                                                                 \
    void BuildFieldSet(FieldSet& set, const std::string& prefix, const GroupReach<Record>& reach)

#define KVX_FIELD_NAME_(name, ...) ::kvx::settings::MemberFieldName(#name __VA_OPT__(, __VA_ARGS__))
#define KVX_BUILD_VALUE_(type, name, ...) \
    BuildMemberFields(set.name, prefix + KVX_FIELD_NAME_(name, __VA_ARGS__), reach, &Group::name);
#define KVX_BUILD_ARRAY_(type, name, count, ...)                                                    \
    for (std::size_t i = 0; i < (count); ++i) {                                                     \
        set.name[i] =                                                                               \
            GroupElementField(prefix + KVX_FIELD_NAME_(name, __VA_ARGS__), reach, &Group::name, i); \
    }
#define KVX_BUILD_GROUPS_(record, fieldSet, name, count, ...)                                       \
    for (std::size_t i = 0; i < (count); ++i) {                                                     \
        BuildFieldSet(set.name[i],                                                                  \
                      prefix + KVX_FIELD_NAME_(name, __VA_ARGS__) + "[" + std::to_string(i) + "].", \
                      NestedReach(reach, &Group::name, i));                                         \
    }

#define KVX_FIELD_SET_BUILDER(FieldSet, MEMBERS)                         \
    void BuildFieldSet(FieldSet& set, const std::string& prefix,         \
                       const GroupReach<FieldSet::RecordGroup>& reach) { \
        using Group = FieldSet::RecordGroup;                             \
        MEMBERS(KVX_BUILD_VALUE_, KVX_BUILD_ARRAY_, KVX_BUILD_GROUPS_)   \
    }
