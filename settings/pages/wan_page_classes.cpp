/*
 * Describes where each WAN page's controls stand as PageLayout values and maps a plan's class name
 * to the page class built on them. Each layout is a list of sections: a title (empty for an
 * untitled block), its labelled rows and a column number, 0 when not given. Small helpers copy a
 * row and set its suffix or its enabling condition, and sections shared by several layouts come
 * from functions. MakeWanPage looks up the class name in a static table, in which the three
 * dial-up names share one page class.
 */
#include "settings/pages/wan_page_classes.h"

#include <functional>
#include <map>
#include <string>

#include "settings/areas/wan_plans.h"

namespace kvx::settings {

namespace {

// The condition {"dnsSelect", 0} that GivenDnsServers sets as enabledBy on both address rows.
const ControlIs kDnsGiven{"dnsSelect", 0};

PageRow WithSuffix(PageRow row, const QString& suffix) {
    // The row is taken by value and the changed copy returned, so the helper can wrap a Labelled
    // call inline.
    row.suffix = suffix;
    return row;
}

PageRow EnabledBy(PageRow row, const ControlIs& when) {
    row.enabledBy = when;
    return row;
}

// Column 0 by default; BroadbandLayout, DialupLayout, LanTypeLayout and LeasedLineLayout use it
// so.
PageSection DefaultRoute(int column = 0) {
    return {QStringLiteral("デフォルトルート"),
            {Labelled("routeInterface", "経路名"), Labelled("gateway", "デフォルトゲートウェイ")},
            column};
}

// The dial-up, RAS and LAN-type layouts place it in column 1.
PageSection AutoDisconnect(int column) {
    return {QStringLiteral("自動切断"),
            {Labelled("autoDisc", "自動切断"),
             WithSuffix(Labelled("discTime", "切断時間"), QStringLiteral("秒"))},
            column};
}

// The DNS servers of a dial-up profile: the edits follow "指定"/"自動".
PageSection GivenDnsServers(int column) {
    // The selector row comes first, then the two address rows that depend on it.
    return {QStringLiteral("サーバアドレス"),
            {Labelled("dnsSelect", "サーバアドレス"),
             EnabledBy(Labelled("dns0", "プライマリＩＰアドレス"), kDnsGiven),
             EnabledBy(Labelled("dns1", "セカンダリＩＰアドレス"), kDnsGiven)},
            column};
}

PageSection DnsServers(int column = 0) {
    // No selector row and no enabledBy, unlike GivenDnsServers.
    return {QStringLiteral("サーバアドレス"),
            {Labelled("dns0", "プライマリＩＰアドレス"), Labelled("dns1", "セカンダリＩＰアドレス")},
            column};
}

}  // namespace

PageLayout BroadbandLayout() {
    return {Group("active", "ＤＨＣＰクライアント動作"),
            {QStringLiteral("ルータのWAN0アドレス"),
             {Labelled("address", "ＩＰアドレス"), Labelled("mask", "ネットマスク")}},
            DefaultRoute(),
            DnsServers()};
}

PageLayout PppoeLayout() {
    // Its disconnect section uses the controls "keep" and "demand" rather than AutoDisconnect's
    // "autoDisc" and "discTime", so it is written out here.
    return {Group("pppoeActive", "ＰＰＰｏＥ接続動作"),
            {{}, {Labelled("userId", "ユーザー名"), Labelled("password", "パスワード")}},
            {QStringLiteral("自動切断"),
             {Labelled("keep", "自動切断"), WithSuffix(Labelled("demand", "切断時間"), QStringLiteral("秒"))}},
            {{}, {WithSuffix(Labelled("mtu", "ＭＴＵ"), QStringLiteral("バイト"))}}};
}

PageLayout DialupLayout() {
    // The first five entries take column 0; every entry from AutoDisconnect(1) on takes column 1.
    return {Group("flets", "フレッツ・ＩＳＤＮ"),
            {{}, {Labelled("providerName", "接続相手の名前")}},
            {QStringLiteral("アクセスポイント"),
             {Labelled("dialNumber[0]", "電話番号１"), Labelled("dialNumber[1]", "電話番号２"),
              Labelled("dialNumber[2]", "電話番号３")}},
            {{}, {Labelled("userId", "ユーザー名"), Labelled("password", "パスワード")}},
            DefaultRoute(),
            AutoDisconnect(1),
            {{}, {Labelled("mode", "接続情報"), Labelled("protocol", "認証プロトコル")}, 1},
            Group("connRest", "接続制限", 1),
            Group("callback", "無課金コールバック", 1),
            GivenDnsServers(1),
            {{}, {Labelled("address", "ルータのWAN0アドレス")}, 1}};
}

PageLayout RasLayout() {
    // Its mode and protocol block, AutoDisconnect and callback group stand in column 1, as in
    // DialupLayout.
    return {Group("rasActive", "リモートアクセスサーバ"),
            {QStringLiteral("ＲＡＳの収容先"), {Labelled("rasCourse", "経路名")}},
            {QStringLiteral("接続相手のアドレス"),
             {Labelled("rmtSel", "取得方法"), Labelled("rmtAddr", "ＩＰアドレス")}},
            {{}, {Labelled("mode", "接続情報"), Labelled("protocol", "認証プロトコル")}, 1},
            AutoDisconnect(1),
            Group("callback", "無課金コールバック", 1)};
}

PageLayout RasUserLayout() {
    // The whole layout is one Holding entry built from the user section and a list with the
    // MS-CBCP callback section.
    return {Holding({QStringLiteral("ユーザ情報"),
                     {Labelled("userId", "ユーザー名"), Labelled("password", "パスワード")}},
                    {{QStringLiteral("ＭＳ－ＣＢＣＰコールバック"),
                      {Labelled("cbSel", "ＭＳ－ＣＢＣＰコールバック"),
                       Labelled("cbAddr", "次の電話番号にコールバック")}}})};
}

PageLayout LanTypeLayout() {
    // Unlike DialupLayout, it has one dial number and separate send and receive accounts; the
    // remote address section and the DNS servers stand in column 1.
    return {{{}, {Labelled("providerName", "接続相手の名前")}},
            {QStringLiteral("アクセスポイント"), {Labelled("dialNumber[0]", "電話番号１")}},
            {{},
             {Labelled("userId", "ユーザー名(発信)"), Labelled("password", "パスワード(発信)"),
              Labelled("userIdRecv", "ユーザー名(着信)"), Labelled("passwordRecv", "パスワード(着信)"),
              Labelled("protocol", "認証プロトコル"), Labelled("mode", "接続情報"),
              Labelled("address", "ルータのWAN0アドレス")}},
            DefaultRoute(),
            AutoDisconnect(1),
            Group("connRest", "接続制限", 1),
            Group("callback", "無課金コールバック", 1),
            {QStringLiteral("接続相手のアドレス"),
             {Labelled("remoteAddress", "ＩＰアドレス"), Labelled("remoteMask", "ネットマスク")},
             1},
            GivenDnsServers(1)};
}

PageLayout LeasedLineLayout() {
    // All four entries stay in column 0.
    return {{QStringLiteral("ルータのWAN0アドレス"),
             {Labelled("address", "ＩＰアドレス"), Labelled("mask", "ネットマスク")}},
            {{},
             {Labelled("userIdSend", "ユーザー名(発信)"), Labelled("passwordSend", "パスワード(発信)"),
              Labelled("remoteAddr", "接続相手のアドレス"), Labelled("userIdRecv", "ユーザー名(着信)"),
              Labelled("passwordRecv", "パスワード(着信)")}},
            DefaultRoute(),
            DnsServers()};
}

// Its groups come from RasUserGroups() rather than a plan; MakeWanPage drops the plan it is given
// for this class.
CDpRasUser::CDpRasUser(QWidget* parent) : GroupSwitchPage(RasUserGroups(), RasUserLayout(), parent) {}

std::unique_ptr<SettingsPage> MakeWanPage(const PagePlan& plan) {
    using Maker = std::function<std::unique_ptr<SettingsPage>(const PagePlan&)>;
    // Built once on first use; std::less<> lets find compare without building a std::string key.
    static const std::map<std::string, Maker, std::less<>> makers = {
        {"CBband", [](const PagePlan& p) { return std::make_unique<CBband>(p); }},
        {"CPppOe", [](const PagePlan& p) { return std::make_unique<CPppOe>(p); }},
        {"CDialup1", [](const PagePlan& p) { return std::make_unique<CDialup>(p); }},
        {"CDialup2", [](const PagePlan& p) { return std::make_unique<CDialup>(p); }},
        {"CDialup3", [](const PagePlan& p) { return std::make_unique<CDialup>(p); }},
        {"CDpRas", [](const PagePlan& p) { return std::make_unique<CDpRas>(p); }},
        {"CDpRasUser", [](const PagePlan&) { return std::make_unique<CDpRasUser>(); }},
    };
    const auto found = makers.find(plan.className);
    // Example: "CDialup2" finds the CDialup maker; a name outside the table returns nullptr.
    return found == makers.end() ? nullptr : found->second(plan);
}

}  // namespace kvx::settings
