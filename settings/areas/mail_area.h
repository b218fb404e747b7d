// The mail-arrival check ("メール着信"): its fields, load/store table and the sheet's page plans.
//
// Load: "show mail\r" (active, interval, unit), then "show mail 1\r" to "show mail 4\r" (acount, server,
// user_id, password, apop; texts read up to the 64 characters their edits take). Store, one command per
// changed field: active, interval, unit, then account by account acount, server, user_id, password, apop,
// with the account number as the first argument. None needs a restart.
//
// Field names: "mailActive", "mailInterval", "mailUnit", "mailAccount[n].acount" / ".server" / ".userId" /
// ".password" / ".apop" for n = 0..3 (accounts 1 to 4).
#pragma once

#include <array>

#include "settings/areas/mail_record.h"
#include "settings/engine/area_table.h"
#include "settings/engine/field_group.h"
#include "settings/engine/group_switch.h"
#include "settings/engine/page_plan.h"

namespace kvx::settings {

KVX_FIELD_SET(MailAccountFieldSet, MailAccount, KVX_MAIL_ACCOUNT_MEMBERS);
KVX_FIELD_SET(MailFieldSet, MailRecord, KVX_MAIL_MEMBERS);

const MailFieldSet& AllMailFields();
const AreaTable& MailArea();

// "メール着信": CDpMail (tab "メール巡回", help 29) and CDpMailUser (tab "アカウント登録", help 30); the
// second page's plan holds the controls of account 1.
SheetPlan MailSheet();
// The controls of CDpMailUser bound to account `account` (0-3).
PagePlan MailAccountPlan(int account);
// CDpMailUser's four accounts on one set of controls: selector "mailSelect" ("メール着信選択") with
// "メール着信１" to "メール着信４".
GroupSwitch MailAccountGroups();

}  // namespace kvx::settings
