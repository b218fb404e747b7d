// Record groups: a group of the settings record declared once, as one list of its members, from which the
// record's struct (here) and the group's Fields with their names (field_group.h) both follow.
//
// An area writes the list as a macro that takes three macros, one for each kind of member, and calls them in
// the record's order, one member a line (each line but the last ending in a backslash), as router_record.h
// does:
//
//   #define KVX_ROUTER_MEMBERS(VALUE, ARRAY, GROUPS)
//       VALUE(std::string, lan0Address)
//       ARRAY(std::string, wepKey, 4)
//       GROUPS(DhcpServer, DhcpFieldSet, dhcps, 2)
//       ...
//
// - VALUE(type, name): one text or number, its field named "name" (or one nested group whose type has a field
//   set of its own, its fields named "name.<field>": field_group.h);
// - ARRAY(type, name, n): n of them, named "name[0]" ... "name[n-1]";
// - GROUPS(record, fieldSet, name, n): n nested groups declared the same way, their fields named
//   "name[0].member" ...
//
// Each kind takes, last, an optional field name for a member whose field the tables name otherwise than the
// member: VALUE(Number16, interval, "mailInterval"), GROUPS(MailAccount, MailAccountFieldSet, accounts, 4,
// "mailAccount") (fields "mailAccount[0].acount" ...).
//
// KVX_RECORD_GROUP(RouterRecord, KVX_ROUTER_MEMBERS) then defines the struct the record holds: every member
// value-initialised (texts empty, numbers 0), compared member by member. A comment on a member goes in /* */
// before the line's backslash.
#pragma once

#include <array>

#define KVX_RECORD_VALUE_(type, name, ...) type name{};
#define KVX_RECORD_ARRAY_(type, name, count, ...) std::array<type, count> name{};
#define KVX_RECORD_GROUPS_(record, fieldSet, name, count, ...) std::array<record, count> name{};

#define KVX_RECORD_GROUP(Record, MEMBERS)                                 \
    struct Record {                                                       \
        MEMBERS(KVX_RECORD_VALUE_, KVX_RECORD_ARRAY_, KVX_RECORD_GROUPS_) \
        bool operator==(const Record&) const = default;                   \
    }
