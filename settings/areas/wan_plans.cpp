/*
 * Builds the page and sheet plans of the WAN windows: broadband with PPPoE, the three dial-up
 * profiles with the remote-access server and its users, the LAN-type dialog and the leased line.
 * Small helpers wrap the engine's step builders with this file's limits and rename each step's
 * widget after its member, so every profile's steps land on the same widgets. The dial-up pages
 * and the LAN-type dialog share the run of steps from the default route to the DNS servers. The
 * dial-up sheet sets a save order, and the broadband sheet adds a check across its pages.
 */
#include "settings/areas/wan_plans.h"

#include <string>

#include "settings/areas/broadband_fields.h"
#include "settings/areas/dialup_fields.h"
#include "settings/areas/leased_line_fields.h"
#include "settings/areas/port_mapping_titles.h"
#include "settings/areas/ras_fields.h"
#include "settings/areas/wan_rows.h"
#include "settings/engine/item_lists.h"
#include "settings/engine/operating_modes.h"

namespace kvx::settings {

namespace {

// These are the edit limits passed to the step builders below, and kMaxSeconds is the largest
// disconnect time accepted.
constexpr int kPasswordLimit = 32;
constexpr int kAddressLimit = 21;
constexpr int kDialStringLimit = 53;
constexpr int kSecondsLimit = 5;
constexpr std::int64_t kMaxSeconds = 32400;
const char* const kServerAddress = "サーバアドレス";

// The CHAP check in AddConnectionSteps compares mode with 1 and protocol with 2, the positions of
// "128k" and "CHAP" in these lists. Reordering the lists changes what that check refuses.
const std::vector<std::string> kLineSpeedItems = {"64k", "128k"};
const std::vector<std::string> kProtocolItems = {"自動", "PAP", "CHAP", "なし"};

// Widgets are named after the member: "dialup[2].dialNumber[0]" -> "dialNumber[0]".
SaveStep Member(SaveStep step) {
    // With no "." in the name, find returns npos, and npos + 1 wraps to 0, so the name is kept
    // whole.
    step.named(step.widget.substr(step.widget.find('.') + 1));
    return step;
}

// Uses kAddressLimit unless the caller passes another, as LeasedLinePage does for three of its
// addresses.
SaveStep Address(const Field& field, std::string item, int limit = kAddressLimit) {
    return Member(AddressStep(field, std::move(item)).limitedTo(limit));
}

SaveStep Name(const Field& field, std::string item) {
    return Member(TextStep(field, std::move(item), kLongTextLimit));
}

SaveStep Password(const Field& field, std::string item) {
    // The control is replaced by a masked edit before renaming. The limit is kPasswordLimit, not
    // the kLongTextLimit that Name uses.
    SaveStep step = TextStep(field, std::move(item), kPasswordLimit);
    step.control = Control::kMaskedEdit;
    return Member(step);
}

SaveStep DialString(const Field& field, std::string item) {
    return Member(PhoneStep(field, std::move(item), kDialStringLimit));
}

// The limit bounds the edit's length apart from the min..max range. PppoePage gives the MTU, with
// range 41..1500, a limit of 4.
SaveStep Seconds(const Field& field, std::string item, std::int64_t min, std::int64_t max, int limit) {
    return Member(NumberStep(field, std::move(item), min, max).limitedTo(limit));
}

SaveStep Combo(const Field& field, std::string item, std::vector<std::string> items, int offset = 0) {
    return Member(ChoiceStep(field, Control::kCombo, std::move(item), std::move(items), offset));
}

SaveStep Radio(const Field& field, std::string item, std::vector<std::string> items) {
    return Member(ChoiceStep(field, Control::kRadio, std::move(item), std::move(items)));
}

SaveStep Switch(const Field& field, std::string item) { return Member(SwitchStep(field, std::move(item))); }

// Every mask step uses the shared netmask list and offset, so the broadband page, the LAN-type
// dialog and the leased line show the same items.
SaveStep Mask(const Field& field) {
    return Combo(field, "ネットマスク", NetmaskItems(), kNetmaskIndexOffset);
}

SaveStep Route(const Field& field) { return Combo(field, "経路名", RouteInterfaceItems()); }

// The DNS servers of a dial-up profile: examined and stored only when "指定" is chosen, and then not both
// empty.
void AddDnsServers(std::vector<SaveStep>& steps, const DialupFieldSet& f) {
    // dnsSelect 0 is "指定", the first radio item, so given holds when the servers are specified.
    const Condition given = Is(f.dnsSelect, 0);
    steps.push_back(Radio(f.dnsSelect, kServerAddress, {"指定", "自動"}));
    steps.push_back(Address(f.dns0, "プライマリＩＰアドレス").onlyWhen({given}));
    steps.push_back(Address(f.dns1, "セカンダリＩＰアドレス").onlyWhen({given}));
    // Refuses, naming the server-address item, when "指定" is chosen and both addresses are empty.
    // One address alone passes.
    steps.push_back(CheckStep(InputMessage(kServerAddress), {given, IsEmpty(f.dns0), IsEmpty(f.dns1)}));
}

// From the default route to the DNS servers, as the dial-up page and the LAN-type dialog check them.
void AddConnectionSteps(std::vector<SaveStep>& steps, const DialupFieldSet& f) {
    // The CHAP check refuses mode 1 ("128k") together with protocol 2 ("CHAP"), which matches its
    // message that only 64k allows CHAP.
    steps.insert(steps.end(),
                 {
                     Route(f.routeInterface),
                     Address(f.gateway, "デフォルトゲートウェイ"),
                     Combo(f.mode, "接続情報", kLineSpeedItems),
                     Combo(f.protocol, "認証プロトコル", kProtocolItems),
                     CheckStep("64k 以外は、CHAPに設定できません。", {Is(f.mode, 1), Is(f.protocol, 2)}),
                     Switch(f.autoDisc, "自動切断"),
                     Seconds(f.discTime, "切断時間", 1, kMaxSeconds, kSecondsLimit),
                     Switch(f.connRest, "接続制限"),
                     Address(f.address, "ルータのWAN0アドレス"),
                     Switch(f.callback, "無課金コールバック"),
                 });
    AddDnsServers(steps, f);
}

PagePlan BroadbandPage(const BroadbandFieldSet& f) {
    return {
        "CBband",
        0,
        "ブロードバンド",
        {Switch(f.active, "ＤＨＣＰクライアント動作"), Address(f.address, "ルータのＷＡＮ０アドレス"),
         Mask(f.mask), Address(f.dns0, "プライマリＩＰアドレス"), Address(f.dns1, "セカンダリＩＰアドレス"),
         Route(f.routeInterface), Address(f.gateway, "デフォルトゲートウェイ")}};
}

// DHCP client and PPPoE exclude each other: checked where the PPPoE page saves its choice, and across the
// sheet's pages, so that turning the DHCP client on while the device runs PPPoE is caught as well.
SaveStep DhcpPppoeCheck(const BroadbandFieldSet& f) {
    // Refuses when PPPoE is anything but "無効" (index 0) while the DHCP client switch is 1.
    return CheckStep("DHCPクライアントとPPPoE接続は同時に動作しません。", {IsNot(f.pppoeActive, 0), Is(f.active, 1)});
}

PagePlan PppoePage(const BroadbandFieldSet& f) {
    // The disconnect time here takes a limit of 10, where the dial-up and RAS pages use
    // kSecondsLimit.
    return {"CPppOe",
            0,
            "ＰＰＰｏＥ",
            {Radio(f.pppoeActive, "ＰＰＰｏＥ接続動作", {"無効", "常時接続", "自動", "手動"}),
             DhcpPppoeCheck(f),
             Name(f.userId, "ユーザー名"), Password(f.password, "パスワード"), Switch(f.keep, "自動切断"),
             Seconds(f.demand, "切断時間", 1, kMaxSeconds, 10), Seconds(f.mtu, "ＭＴＵ", 41, 1500, 4)}};
}

PagePlan DialupPage(int profile, const DialupFieldSet& f) {
    // The class name carries the profile, so profile 2 gives "CDialup2".
    PagePlan page{"CDialup" + std::to_string(profile),
                  0,
                  "端末型接続",
                  {Radio(f.flets, "フレッツ・ＩＳＤＮ", {"使用しない", "使用する"}),
                   Name(f.providerName, "プロバイダ名")}};
    // Adds one phone-number step per entry of dialNumber, with items numbered from 1: "電話番号1",
    // "電話番号2" and on.
    for (std::size_t i = 0; i < f.dialNumber.size(); ++i) {
        page.steps.push_back(DialString(f.dialNumber[i], "電話番号" + std::to_string(i + 1)));
    }
    // The account steps come before the connection steps that AddConnectionSteps appends.
    page.steps.push_back(Name(f.userId, "ユーザー名"));
    page.steps.push_back(Password(f.password, "パスワード"));
    AddConnectionSteps(page.steps, f);
    return page;
}

PagePlan RasPage(const RasFieldSet& r) {
    return {"CDpRas",
            0,
            "ＲＡＳ",
            {Switch(r.rasActive, "リモートアクセスサーバ"), Combo(r.rasCourse, "経路名", {"lan0", "lan1"}),
             Combo(r.rmtSel, "取得方法", {"ＩＰアドレスを指定", "DHCPサーバから割当てる"}),
             Address(r.rmtAddr, "接続相手のアドレス"), Combo(r.mode, "接続情報", kLineSpeedItems),
             Combo(r.protocol, "認証プロトコル", kProtocolItems), Switch(r.autoDisc, "自動切断"),
             Seconds(r.discTime, "切断時間", 1, kMaxSeconds, kSecondsLimit),
             Switch(r.callback, "無課金コールバック")}};
}

}  // namespace

// One user's steps, on the widgets all four users share ("ras.userId[2]" -> "userId").
PagePlan RasUserPage(int user) {
    const RasFieldSet& r = AllRasFields();
    // user indexes the four users from 0 to 3, and at() throws std::out_of_range for an index past
    // the end.
    const auto n = static_cast<std::size_t>(user);
    PagePlan page{"CDpRasUser",
                  0,
                  "ＲＡＳユーザ",
                  {Name(r.userId.at(n), "ユーザー名"), Password(r.password.at(n), "パスワード"),
                   Switch(r.cbSel.at(n), "ＭＳ－ＣＢＣＰコールバック"),
                   DialString(r.cbAddr.at(n), "次の電話番号にコールバック")}};
    // Name and the other helpers have already cut the widget to "userId[2]". Cutting at the first
    // "[" leaves "userId", so all four users reuse one set of widgets.
    for (SaveStep& step : page.steps) step.named(step.widget.substr(0, step.widget.find('[')));
    return page;
}

GroupSwitch RasUserGroups() {
    // The four radio items select the user, and RasUserPage is handed over as the builder of a
    // user's page.
    return {"rasUserSelect", "ユーザ選択", {"ユーザ１", "ユーザ２", "ユーザ３", "ユーザ４"}, &RasUserPage};
}

SheetPlan BroadbandSheet() {
    const BroadbandFieldSet& f = AllBroadbandFields();
    SheetPlan sheet{"CBbandSheet",
                    TitleWithPortMapping("ブロードバンド設定", kModeBroadband, 0),
                    kBroadbandHelpBase,
                    {BroadbandPage(f), PppoePage(f)}};
    sheet.checks = {DhcpPppoeCheck(f)};
    return sheet;
}

SheetPlan DialupSheet(int profile, int routerActionIsRouter) {
    static const char* const kCaptions[] = {"ダイヤルアップ１設定", "ダイヤルアップ２設定",
                                            "ダイヤルアップ３設定"};
    // profile must be 1 to 3, because it indexes kCaptions as profile - 1; profile 2 takes
    // "ダイヤルアップ２設定". The user page is built for the first user.
    SheetPlan sheet{"CDialup" + std::to_string(profile) + "Sheet",
                    TitleWithPortMapping(kCaptions[profile - 1], kModeDialup, routerActionIsRouter),
                    kDialupHelpBase,
                    {DialupPage(profile, AllDialupFields(profile)), RasPage(AllRasFields()), RasUserPage(0)}};
    // Pages are saved from last to first: the RAS user page, then RAS, then the dial-up page.
    sheet.saveOrder = {2, 1, 0};
    return sheet;
}

PagePlan LanTypePage() {
    // The LAN-type dialog edits the dial-up field set of kLanTypeProfile. Only the first dial
    // number is shown, together with a receive account and a remote network.
    const DialupFieldSet& f = AllDialupFields(kLanTypeProfile);
    PagePlan page{"CLanConnDlg",
                  152,
                  "ＬＡＮ型接続設定",
                  {Name(f.providerName, "プロバイダ名"), DialString(f.dialNumber[0], "電話番号1"),
                   Name(f.userId, "ユーザー名(発信)"), Password(f.password, "パスワード(発信)"),
                   Name(f.userIdRecv, "ユーザー名(着信)"), Password(f.passwordRecv, "パスワード(着信)"),
                   Address(f.remoteAddress, "接続相手のアドレス"), Mask(f.remoteMask)}};
    AddConnectionSteps(page.steps, f);
    return page;
}

PagePlan LeasedLinePage() {
    const LeasedLineFieldSet& f = AllLeasedLineFields();
    // The router address takes 18, the remote address 15 and the DNS servers kDialEditLimit, where
    // other pages use kAddressLimit.
    return {"CNetworkDlg",
            172,
            "専用線",
            {Address(f.address, "ルータのWAN0アドレス", 18), Mask(f.mask),
             Address(f.remoteAddr, "接続相手のアドレス", 15), Name(f.userIdSend, "ユーザー名(発信)"),
             Password(f.passwordSend, "パスワード(発信)"), Name(f.userIdRecv, "ユーザー名(着信)"),
             Password(f.passwordRecv, "パスワード(着信)"), Route(f.routeInterface),
             Address(f.gateway, "デフォルトゲートウェイ"),
             Address(f.dns0, "プライマリＩＰアドレス", kDialEditLimit),
             Address(f.dns1, "セカンダリＩＰアドレス", kDialEditLimit)}};
}

}  // namespace kvx::settings
