/*
 * Builds the router sheet's page plans for the access point, broadband and dial-up modes, plus the
 * DHCP page for a chosen LAN group. The steps that several pages share are built once per sheet in
 * CommonSteps and copied into each page, so a field has the same label everywhere. RouterSheet
 * picks the mode's main and DNS pages and adds the pages that all three modes have.
 */
#include "settings/areas/router_plans.h"

#include "settings/areas/port_mapping_titles.h"
#include "settings/areas/router_fields.h"
#include "settings/engine/item_lists.h"

namespace kvx::settings {

namespace {


// The steps several pages share.
struct CommonSteps {
    // Held by value and copied into each page, so a page that changes its copy leaves the other
    // pages alone.
    SaveStep lan0Address, lan0Mask, routerName, ipFilter, nat, masqActive, masqAddress, dnsForwarding;
};

SaveStep MaskStep(const Field& field) {
    // lan0 and lan1 use the same combo, NetmaskItems with kNetmaskIndexOffset as its offset.
    return ChoiceStep(field, Control::kCombo, "ネットマスク", NetmaskItems(), kNetmaskIndexOffset);
}

CommonSteps Common(const RouterFieldSet& f) {
    return {AddressStep(f.lan0Address, "ルータのLAN0アドレス"),
            MaskStep(f.lan0Mask),
            TextStep(f.routerName, "ルータ名", kLongTextLimit),
            SwitchStep(f.ipFilter, "ＩＰフィルタ"),
            SwitchStep(f.nat, "ＮＡＴ"),
            SwitchStep(f.masqActive, "ＩＰマスカレード"),
            AddressStep(f.masqAddress, "ＩＰマスカレード用アドレス"),
            SwitchStep(f.dnsForwarding, "ＤＮＳフォワーディング")};
}

PagePlan AccessPointMain(const RouterFieldSet& f, const CommonSteps& c) {
    return {
        "CApRtMain",
        225,
        "本体",
        {c.lan0Address, c.lan0Mask, c.routerName, AddressStep(f.defaultGateway, "デフォルトゲートウェイ")}};
}

PagePlan BroadbandMain(const CommonSteps& c) {
    return {"CBbRtMain",
            223,
            "本体",
            {c.lan0Address, c.lan0Mask, c.routerName, c.ipFilter, c.nat, c.masqActive, c.masqAddress}};
}

// Only the dial-up page shows lan1, the router action and switch radios and the buzzer, matching
// the rows that are loaded only in kDialup.
PagePlan DialupMain(const RouterFieldSet& f, const CommonSteps& c) {
    return {"CDpRtMain",
            154,
            "本体",
            {c.lan0Address, c.lan0Mask, AddressStep(f.lan1Address, "ルータのLAN1アドレス"),
             MaskStep(f.lan1Mask), c.routerName, c.ipFilter,
             ChoiceStep(f.routerAction, Control::kRadio, "有線－無線間動作", {"ブリッジ機能", "ルータ機能"}),
             c.nat, c.masqActive, c.masqAddress,
             ChoiceStep(f.switchMode, Control::kRadio, "スイッチ動作選択", {"ＢＯＤ", "接続・切断"}),
             SwitchStep(f.beep, "ブザー音")}};
}

PagePlan EtherPage(const RouterFieldSet& f) {
    return {"CRtEther",
            216,
            "有線ＬＡＮ情報",
            {ChoiceStep(f.etherMode, Control::kCombo, "接続タイプ",
                        {"自動", "100Base-Tx Half Duplex", "100Base-Tx Full Duplex", "10Base-T Half Duplex",
                         "10Base-T Full Duplex"})}};
}

std::vector<std::string> ChannelItems() {
    std::vector<std::string> items;
    // The items run "1" to "14"; WirelessPage passes offset 1 with them because the list starts at
    // channel 1.
    for (int channel = 1; channel <= 14; ++channel) items.push_back(std::to_string(channel));
    return items;
}

PagePlan WirelessPage(const RouterFieldSet& f) {
    // These labels serve twice, as the key-number radio items and as the labels of the key steps,
    // so radio item i and key i read the same.
    const std::vector<std::string> keyNames = {"暗号キー１", "暗号キー２", "暗号キー３", "暗号キー４"};
    PagePlan page{"CRtWireless",
                  217,
                  "無線ＬＡＮ情報",
                  {TextStep(f.essId, "ＥＳＳ－ＩＤ", kLongTextLimit),
                   ChoiceStep(f.channel, Control::kCombo, "チャネル", ChannelItems(), 1),
                   NumberStep(f.rtsThreshold, "ＲＴＳ機能", 0, 3000),
                   NumberStep(f.fragmentThreshold, "フラグメンテーション機能", 256, 2346),
                   SwitchStep(f.macFilter, "ＭＡＣフィルタ"), SwitchStep(f.wepActive, "ＷＥＰ"),
                   ChoiceStep(f.wepKeyNumber, Control::kRadio, "暗号キー", keyNames)}};
    for (std::size_t i = 0; i < f.wepKey.size(); ++i) {
        // Each key is a rule-checked text (Rule::kWepKey), not a plain TextStep.
        page.steps.push_back(RuleStep(f.wepKey[i], keyNames[i], Rule::kWepKey, kLongTextLimit));
    }
    return page;
}

// Broadband and dial-up show only forwarding; the server addresses are loaded and stored only on
// the access point.
PagePlan DnsPage(const CommonSteps& c) { return {"CRtDns", 160, "ＤＮＳサーバ", {c.dnsForwarding}}; }

PagePlan AccessPointDnsPage(const RouterFieldSet& f, const CommonSteps& c) {
    return {"CApRtDns",
            245,
            "ＤＮＳサーバ",
            {c.dnsForwarding, AddressStep(f.dnsServer[0], "プライマリIPアドレス"),
             AddressStep(f.dnsServer[1], "セカンダリIPアドレス")}};
}

SaveStep CheckBoxStep(const Field& field, const std::string& label) {
    // A check box is a ChoiceStep with a single item, its own label.
    return ChoiceStep(field, Control::kCheck, label, {label});
}

// The function is a switch, the three levels are check boxes, and the facility is limited to 0-23.
PagePlan SyslogPage(const RouterFieldSet& f) {
    SaveStep address = AddressStep(f.syslogAddress, "ホストアドレス");
    return {"CRtSyslog",
            166,
            "ＳＹＳＬＯＧ",
            {SwitchStep(f.syslogActive, "ＳＹＳＬＯＧ機能"), CheckBoxStep(f.syslogDebug, "ＤＥＢＵＧ"),
             CheckBoxStep(f.syslogInfo, "ＩＮＦＯ"), CheckBoxStep(f.syslogNotice, "ＮＯＴＩＣＥ"), address,
             NumberStep(f.syslogFacility, "ファシリティ", 0, 23)}};
}

}  // namespace

const std::vector<std::string>& DhcpGroupItems() {
    // Item 0 is lan0 and item 1 is lan1, the same indexes RouterDhcpPage takes as its group.
    static const std::vector<std::string> items = {"lan0", "lan1"};
    return items;
}

// Names the selector "dhcpLanSelect", lists DhcpGroupItems and hands over RouterDhcpPage as the
// builder of a group's page.
GroupSwitch RouterDhcpGroups() { return {"dhcpLanSelect", "経路選択", DhcpGroupItems(), &RouterDhcpPage}; }

PagePlan RouterDhcpPage(int group) {
    // A group outside dhcps makes at() throw std::out_of_range.
    const DhcpFieldSet& d = AllRouterFields().dhcps.at(static_cast<std::size_t>(group));
    PagePlan page{
        "CRtDhcp",
        159,
        "ＤＨＣＰサーバ",
        {SwitchStep(d.active, "ＤＨＣＰサーバ機能"), AddressStep(d.rangeStart, "割り当て開始アドレス"),
         AddressStep(d.rangeEnd, "割り当て終了アドレス"), NumberStep(d.leaseTime, "リース時間", 1, 999999),
         TextStep(d.domainName, "ＤＮＳドメイン名", kLongTextLimit),
         AddressStep(d.dnsAddress, "DNSサーバ アドレス"),
         AddressStep(d.defaultAddress, "デフォルトゲートウェイ")}};
    // One set of controls serves both groups: the widgets carry the member name without "dhcps[n].".
    for (SaveStep& step : page.steps) step.named(step.widget.substr(step.widget.find('.') + 1));
    return page;
}

std::string RouterSheetTitle(int sheetMode, int routerActionIsRouter) {
    // In dial-up mode the suffix depends on routerActionIsRouter, so the title follows the router
    // action.
    return TitleWithPortMapping("ルータ設定", sheetMode, routerActionIsRouter);
}

SheetPlan RouterSheet(int sheetMode, int routerActionIsRouter) {
    const RouterFieldSet& f = AllRouterFields();
    const CommonSteps c = Common(f);
    const std::string title = RouterSheetTitle(sheetMode, routerActionIsRouter);
    switch (sheetMode) {
        case kModeAccessPoint:
            // All three sheets start the DHCP page on group 0, lan0.
            return {"CApRtSheet",
                    title,
                    kRouterHelpBase,
                    {AccessPointMain(f, c), EtherPage(f), WirelessPage(f), RouterDhcpPage(0),
                     AccessPointDnsPage(f, c), SyslogPage(f)}};
        case kModeBroadband:
            return {"CBbRtSheet",
                    title,
                    kRouterHelpBase,
                    {BroadbandMain(c), EtherPage(f), WirelessPage(f), RouterDhcpPage(0), DnsPage(c),
                     SyslogPage(f)}};
        case kModeDialup:
            return {"CDpRtSheet",
                    title,
                    kRouterHelpBase,
                    {DialupMain(f, c), EtherPage(f), WirelessPage(f), RouterDhcpPage(0), DnsPage(c),
                     SyslogPage(f)}};
        default:
            // Any other mode gets an empty, default-constructed plan with no pages.
            return {};
    }
}

}  // namespace kvx::settings
