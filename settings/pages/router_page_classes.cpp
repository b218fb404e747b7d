/*
 * Gives each router page class its placement of controls and maps class names to page
 * constructors. The layout functions build sections from braces: a title (empty braces where there
 * is none) followed by rows, mostly made with Labelled. The header turns these functions into
 * RouterPlanPage types. MakeRouterPage looks up the plan's className in a table built on first
 * call and constructs the matching page.
 */
#include "settings/pages/router_page_classes.h"

#include <functional>
#include <map>
#include <string>

#include "settings/pages/rt_dhcp_page.h"

namespace kvx::settings {

namespace {

// Both LAN sections of the dial-up page take this shape and differ only in title and control
// names.
PageSection Lan(const QString& title, const std::string& address, const std::string& mask) {
    return {title, {{address, QStringLiteral("ＩＰアドレス")}, {mask, QStringLiteral("ネットマスク")}}};
}

}  // namespace

PageLayout AccessPointMainLayout() {
    return {Lan(QStringLiteral("ＬＡＮ０"), "lan0Address", "lan0Mask"),
            {{}, {Labelled("routerName", "ルータ名"), Labelled("defaultGateway", "デフォルトゲートウェイ")}}};
}

PageLayout BroadbandMainLayout() {
    return {
        Lan(QStringLiteral("ＬＡＮ０"), "lan0Address", "lan0Mask"),
        {{}, {Labelled("routerName", "ルータ名"), {"ipFilter"}, {"nat"}, {"masqActive"}, {"masqAddress"}}}};
}

PageLayout DialupMainLayout() {
    return {
        Lan(QStringLiteral("ＬＡＮ０"), "lan0Address", "lan0Mask"),
        Lan(QStringLiteral("ＬＡＮ１"), "lan1Address", "lan1Mask"),
        {{}, {Labelled("routerName", "ルータ名")}},
        {{},
         {{"routerAction"}, {"switchMode"}, {"nat"}, {"masqActive"}, {"masqAddress"}, {"ipFilter"}, {"beep"}},
         1}};
}

PageLayout EtherLayout() { return {{{}, {{"etherMode"}}}}; }

PageLayout WirelessLayout() {
    // The key-number row also carries the four key controls as buttons beside it.
    PageRow keys = Labelled("wepKeyNumber", "暗号キー");
    keys.besideButtons = {"wepKey[0]", "wepKey[1]", "wepKey[2]", "wepKey[3]"};
    return {
        {{},
         {Labelled("essId", "ＥＳＳ－ＩＤ"), Labelled("channel", "チャネル"),
          Labelled("rtsThreshold", "ＲＴＳ機能"), Labelled("fragmentThreshold", "フラグメンテーション機能"),
          Labelled("macFilter", "ＭＡＣフィルタ")}},
        {QStringLiteral("ＷＥＰ"), {Labelled("wepActive", "ＷＥＰ"), keys}}};
}

PageLayout DnsLayout() { return {{{}, {{"dnsForwarding"}}}}; }

PageLayout AccessPointDnsLayout() {
    return {{{}, {{"dnsForwarding"}}},
            {QStringLiteral("ＤＮＳサーバ"),
             {Labelled("dnsServer[0]", "プライマリＩＰアドレス"),
              Labelled("dnsServer[1]", "セカンダリＩＰアドレス")}}};
}

PageLayout SyslogLayout() {
    // The debug-level row has info and notice standing alongside it on the same line.
    PageRow levels{"syslogDebug"};
    levels.alongside = {"syslogInfo", "syslogNotice"};
    return {{{},
             {{"syslogActive"},
              levels,
              Labelled("syslogAddress", "ホストアドレス"),
              Labelled("syslogFacility", "ファシリティ")}}};
}

std::unique_ptr<SettingsPage> MakeRouterPage(const PagePlan& plan) {
    using Maker = std::function<std::unique_ptr<SettingsPage>(const PagePlan&)>;
    // Built once on the first call; std::less<> makes lookups transparent, so find needs no key
    // conversion. CRtDhcp ignores the plan, because its groups come from RouterDhcpGroups().
    static const std::map<std::string, Maker, std::less<>> makers = {
        {"CApRtMain", [](const PagePlan& p) { return std::make_unique<CApRtMain>(p); }},
        {"CBbRtMain", [](const PagePlan& p) { return std::make_unique<CBbRtMain>(p); }},
        {"CDpRtMain", [](const PagePlan& p) { return std::make_unique<CDpRtMain>(p); }},
        {"CRtEther", [](const PagePlan& p) { return std::make_unique<CRtEther>(p); }},
        {"CRtWireless", [](const PagePlan& p) { return std::make_unique<CRtWireless>(p); }},
        {"CRtDhcp", [](const PagePlan&) { return std::make_unique<CRtDhcp>(); }},
        {"CRtDns", [](const PagePlan& p) { return std::make_unique<CRtDns>(p); }},
        {"CApRtDns", [](const PagePlan& p) { return std::make_unique<CApRtDns>(p); }},
        {"CRtSyslog", [](const PagePlan& p) { return std::make_unique<CRtSyslog>(p); }},
    };
    const auto found = makers.find(plan.className);
    // An unknown class name gives nullptr, which SettingsSheet::makePages turns into an empty tab.
    return found == makers.end() ? nullptr : found->second(plan);
}

}  // namespace kvx::settings
