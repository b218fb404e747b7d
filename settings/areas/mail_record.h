// The mail area's group of the settings record: the mail-arrival check, the interval at which up to four
// POP3 mailboxes are polled. Each member is declared once, here; the record's struct follows
// (record_group.h) and so do the mail's Fields and their names (mail_area.h), "mailInterval", "mailUnit",
// "mailActive" and "mailAccount[n].<member>" as the tables and kvxctl name them.
//
// Adding a field: add one line to the list below, in the record's order (see "Adding a field" in
// router_fields.h for the rest of the chain).
#pragma once

#include <string>

#include "settings/engine/device_number.h"
#include "settings/engine/record_group.h"
#include "settings/engine/settings_record.h"

namespace kvx::settings {

constexpr int kMailAccountCount = 4;

// One POP3 account of the mail-arrival check.
#define KVX_MAIL_ACCOUNT_MEMBERS(VALUE, ARRAY, GROUPS)                 \
    VALUE(std::string, acount)   /* the account's display name (64) */ \
    VALUE(std::string, userId)   /* mailbox name (64) */               \
    VALUE(std::string, password) /* 32 */                              \
    VALUE(std::string, server)   /* POP3 server name (64) */           \
    VALUE(Number8, apop)         /* switch: APOP authentication */

KVX_RECORD_GROUP(MailAccount, KVX_MAIL_ACCOUNT_MEMBERS);

#define KVX_MAIL_MEMBERS(VALUE, ARRAY, GROUPS)                                 \
    VALUE(Number16, interval, "mailInterval") /* 0-999 */                      \
    VALUE(Number8, unit, "mailUnit")          /* 0 minutes, 1 hours, 2 days */ \
    VALUE(Number8, active, "mailActive")      /* switch */                     \
    GROUPS(MailAccount, MailAccountFieldSet, accounts, kMailAccountCount, "mailAccount")

KVX_RECORD_GROUP(MailRecord, KVX_MAIL_MEMBERS);

// The mail's group in a record (record_parts.cpp); code that reaches only the mail's members includes this
// header, not the whole record, so a field added elsewhere does not rebuild it.
MailRecord& MailRecordIn(SettingsRecord& record);

}  // namespace kvx::settings
