/*
 * Builds the mail field sets, the mail load/store table and the page plans of the mail sheet. The
 * table first reads and stores the shared check settings, then takes one reply and five commands
 * per account. The fields and the table are each built once, in function-local statics.
 * MailAccountPlan binds one account's fields to controls whose names do not change with the
 * account, so MailAccountGroups can show any of the four accounts on the same page.
 */
#include "settings/areas/mail_area.h"

#include <string>

namespace kvx::settings {

// The builders of both field sets are expanded here.
KVX_FIELD_SET_BUILDER(MailAccountFieldSet, KVX_MAIL_ACCOUNT_MEMBERS)
KVX_FIELD_SET_BUILDER(MailFieldSet, KVX_MAIL_MEMBERS)

namespace {

// The mail values are texts of up to 64 characters (kLongTextLimit; the password 32): read them whole.
constexpr int kMailPasswordLimit = 32;
// The help number of the sheet's first page.
constexpr int kMailHelpBase = 29;

AreaTable BuildArea() {
    const MailFieldSet& f = AllMailFields();
    AreaTable area{"mail", RecordPart::kMain, {}, {}};
    area.load.push_back({"show mail\r",
                         {ReadNumber("active:", f.active), ReadNumber("interval:", f.interval),
                          ReadNumber("unit:", f.unit)}});
    area.store = {Switch("mail active", f.active), Command("mail interval %d\r", {f.interval}),
                  Choice("mail unit", f.unit, {"min", "hour", "day"})};
    // The account number is n + 1, so n = 0 loads "show mail 1\r" and stores "mail acount 1 %s\r"
    // and the others.
    for (std::size_t n = 0; n < f.accounts.size(); ++n) {
        const MailAccountFieldSet& a = f.accounts[n];
        const std::string number = std::to_string(n + 1);
        // The password is read up to kLongTextLimit as well, even though its edit takes
        // kMailPasswordLimit characters.
        area.load.push_back(
            {"show mail " + number + "\r",
             {Read("acount:", a.acount).upTo(kLongTextLimit), Read("server:", a.server).upTo(kLongTextLimit),
              Read("user_id:", a.userId).upTo(kLongTextLimit),
              Read("password:", a.password).upTo(kLongTextLimit), ReadNumber("apop:", a.apop)}});
        area.store.push_back(Command("mail acount " + number + " %s\r", {a.acount}));
        area.store.push_back(Command("mail server " + number + " %s\r", {a.server}));
        area.store.push_back(Command("mail user_id " + number + " %s\r", {a.userId}));
        area.store.push_back(Command("mail password " + number + " %s\r", {a.password}));
        area.store.push_back(Switch("mail apop " + number, a.apop));
    }
    return area;
}

}  // namespace

const MailFieldSet& AllMailFields() {
    static const MailFieldSet fields = BuiltFieldSet<MailFieldSet>("", &MailRecordIn);
    return fields;
}

const AreaTable& MailArea() {
    static const AreaTable area = BuildArea();
    return area;
}

PagePlan MailAccountPlan(int account) {
    const MailAccountFieldSet& a = AllMailFields().accounts[static_cast<std::size_t>(account)];
    // The widgets keep one name whichever account they show.
    PagePlan plan{
        "CDpMailUser",
        0,
        "アカウント登録",
        {
            TextStep(a.acount, "アカウントの通称", kLongTextLimit).named("acount"),
            TextStep(a.server, "ＰＯＰ３サーバ名", kLongTextLimit).named("server"),
            TextStep(a.userId, "メールアカウント名", kLongTextLimit).named("userId"),
            TextStep(a.password, "ＰＯＰ３サーバへのパスワード", kMailPasswordLimit).named("password"),
            SwitchStep(a.apop, "ＡＰＯＰ認証").named("apop"),
        }};
    // Index 3 is the password step by its position in the list above, so reordering those steps
    // moves the masked edit.
    plan.steps[3].control = Control::kMaskedEdit;
    return plan;
}

GroupSwitch MailAccountGroups() {
    // MailAccountPlan builds the page for each item; the four items stand for accounts 0 to 3.
    return {"mailSelect",
            "メール着信選択",
            {"メール着信１", "メール着信２", "メール着信３", "メール着信４"},
            &MailAccountPlan};
}

SheetPlan MailSheet() {
    const MailFieldSet& f = AllMailFields();
    PagePlan mail{"CDpMail",
                  0,
                  "メール巡回",
                  {
                      SwitchStep(f.active, "メールチェック"),
                      NumberStep(f.interval, "メールチェック間隔", 0, 999),
                      ChoiceStep(f.unit, Control::kCombo, "単位", {"分", "時間", "日"}),
                  }};
    // Indices 1 and 2 are the interval and unit steps by their position in the list above.
    mail.steps[1].limit = 10;
    mail.steps[2].item = "チェック間隔の単位";
    // The second page starts on account 1, and MailAccountGroups rebinds it to the other accounts.
    return {"CDpMailSheet", "メール着信", kMailHelpBase, {std::move(mail), MailAccountPlan(0)}};
}

}  // namespace kvx::settings
