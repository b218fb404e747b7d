// Layouts against the page plans they lay out: a layout names its controls by text, and a name that matches
// no control of the plan is dropped without a word (its control then stands at the end of the page). Every
// page of every settings window is walked here, in every mode and for every group of a group-switch page:
// the router, WAN and mail pages by their class's layout, the port, incoming-call and RIP windows by the
// layouts their windows list. Each name a layout row uses must be a control of the page's plan, and each
// control of the plan must have a row.
#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "settings/areas/mail_area.h"
#include "settings/areas/router_plans.h"
#include "settings/areas/wan_plans.h"
#include "settings/engine/operating_modes.h"
#include "settings/pages/analog_windows.h"
#include "settings/pages/digital_windows.h"
#include "settings/pages/incoming_windows.h"
#include "settings/pages/mail_rip_windows.h"
#include "settings/pages/router_page_classes.h"
#include "settings/pages/rt_dhcp_page.h"
#include "settings/pages/wan_page_classes.h"

namespace kvx::settings::testing {
namespace {

// Every control name a layout uses, with where it is used: the row's own control (a note row's name names
// the note, not a control), the controls beside it, the one a live label follows and the ones that enable or
// show it, through the sections inside each section.
void CollectNames(const PageSection& section, std::multimap<std::string, std::string>& names) {
    const std::string title = section.title.toStdString();
    for (const PageRow& row : section.rows) {
        const std::string where = "row \"" + row.widget + "\" of section \"" + title + "\"";
        if (row.note.isEmpty()) names.emplace(row.widget, where);
        for (const std::string& other : row.alongside) names.emplace(other, where + " (alongside)");
        for (const std::string& other : row.besideButtons) names.emplace(other, where + " (beside a button)");
        if (row.live) names.emplace(row.live->source, where + " (live label)");
        if (row.enabledBy) names.emplace(row.enabledBy->widget, where + " (enabled by)");
        if (row.shownWhen) names.emplace(row.shownWhen->widget, where + " (shown when)");
    }
    for (const PageSection& inner : section.inner) CollectNames(inner, names);
}

// What is wrong between a layout and the plan it lays out, one line per fault, naming the page.
std::vector<std::string> Mismatches(const std::string& page, const PagePlan& plan, const PageLayout& layout) {
    std::multimap<std::string, std::string> used;
    for (const PageSection& section : layout) CollectNames(section, used);
    std::set<std::string> controls;
    for (const SaveStep& step : plan.steps)
        if (step.control != Control::kNone) controls.insert(step.widget);

    std::vector<std::string> faults;
    for (const auto& [name, where] : used)
        if (!controls.count(name))
            faults.push_back(page + ": layout names \"" + name + "\", which is no control of the plan, in " +
                             where);
    for (const std::string& control : controls)
        if (!used.count(control))
            faults.push_back(page + ": control \"" + control + "\" of the plan has no row in the layout");
    return faults;
}

using LayoutMaker = std::function<PageLayout()>;

// The layout of each page class laid out by name.
const std::map<std::string, LayoutMaker>& LayoutsByClass() {
    static const std::map<std::string, LayoutMaker> layouts = {
        {"CApRtMain", AccessPointMainLayout},
        {"CBbRtMain", BroadbandMainLayout},
        {"CDpRtMain", DialupMainLayout},
        {"CRtEther", EtherLayout},
        {"CRtWireless", WirelessLayout},
        {"CRtDhcp", DhcpLayout},
        {"CRtDns", DnsLayout},
        {"CApRtDns", AccessPointDnsLayout},
        {"CRtSyslog", SyslogLayout},
        {"CBband", BroadbandLayout},
        {"CPppOe", PppoeLayout},
        {"CDialup1", DialupLayout},
        {"CDialup2", DialupLayout},
        {"CDialup3", DialupLayout},
        {"CDpRas", RasLayout},
        {"CDpRasUser", RasUserLayout},
        {"CDpMail", MailCheckLayout},
        {"CDpMailUser", MailAccountLayout},
        {"CLanConnDlg", LanTypeLayout},
        {"CNetworkDlg", LeasedLineLayout},
    };
    return layouts;
}

// A group-switch page's plan for each of its groups, by the page's class name.
const std::map<std::string, GroupSwitch>& GroupSwitchesByClass() {
    static const std::map<std::string, GroupSwitch> groups = {
        {"CRtDhcp", RouterDhcpGroups()},
        {"CDpRasUser", RasUserGroups()},
        {"CDpMailUser", MailAccountGroups()},
    };
    return groups;
}

// Every page of a sheet against its layout; a group-switch page for every group.
std::vector<std::string> SheetMismatches(const std::string& sheet, const SheetPlan& plan) {
    std::vector<std::string> faults;
    for (const PagePlan& page : plan.pages) {
        const auto layout = LayoutsByClass().find(page.className);
        if (layout == LayoutsByClass().end()) {
            faults.push_back(sheet + " " + page.className + ": no layout in this test's table");
            continue;
        }
        std::vector<PagePlan> plans{page};
        if (const auto groups = GroupSwitchesByClass().find(page.className);
            groups != GroupSwitchesByClass().end()) {
            plans.clear();
            for (int g = 0; g < groups->second.groupCount(); ++g) plans.push_back(groups->second.plan(g));
        }
        for (std::size_t g = 0; g < plans.size(); ++g) {
            const std::string name =
                sheet + " " + page.className + (plans.size() > 1 ? " group " + std::to_string(g) : "");
            for (std::string& fault : Mismatches(name, plans[g], layout->second()))
                faults.push_back(std::move(fault));
        }
    }
    return faults;
}

struct SheetCase {
    std::string name;
    std::function<SheetPlan()> sheet;
};

std::vector<SheetCase> AllSheets() {
    std::vector<SheetCase> sheets;
    for (const int mode : {kModeDialup, kModeBroadband, kModeAccessPoint}) {
        for (const int router : {0, 1}) {
            sheets.push_back({"router sheet of mode " + std::to_string(mode) + " (router action " +
                                  std::to_string(router) + ")",
                              [=] { return RouterSheet(mode, router); }});
        }
    }
    for (const int profile : {1, 2, 3}) {
        for (const int router : {0, 1}) {
            sheets.push_back({"dial-up sheet " + std::to_string(profile) + " (router action " +
                                  std::to_string(router) + ")",
                              [=] { return DialupSheet(profile, router); }});
        }
    }
    sheets.push_back({"broadband sheet", BroadbandSheet});
    sheets.push_back({"mail sheet", MailSheet});
    sheets.push_back({"LAN-type dialog", [] { return SheetPlan{{}, {}, 0, {LanTypePage()}}; }});
    sheets.push_back({"leased-line dialog", [] { return SheetPlan{{}, {}, 0, {LeasedLinePage()}}; }});
    return sheets;
}

TEST(LayoutNames, EveryLayoutRowNamesAControlOfItsPlanAndEveryControlHasARow) {
    std::vector<std::string> faults;
    std::set<std::string> classesSeen;
    for (const SheetCase& sheet : AllSheets()) {
        const SheetPlan plan = sheet.sheet();
        for (const PagePlan& page : plan.pages) classesSeen.insert(page.className);
        for (std::string& fault : SheetMismatches(sheet.name, plan)) faults.push_back(std::move(fault));
    }
    EXPECT_THAT(faults, ::testing::IsEmpty());
    // Every layout of the table was walked against a plan at least once.
    for (const auto& [className, layout] : LayoutsByClass())
        EXPECT_TRUE(classesSeen.count(className)) << className;
}

// The windows whose layouts take their names from the field sets: a step the plan names otherwise than its
// field, or a field the layout leaves out, shows here.
TEST(LayoutNames, EveryPortIncomingAndRipWindowLaysOutExactlyItsPlansControls) {
    std::vector<std::string> faults;
    for (const auto& pages :
         {AnalogLaidOutPages(), DigitalLaidOutPages(), IncomingLaidOutPages(), RipLaidOutPages()}) {
        ASSERT_FALSE(pages.empty());
        for (const LaidOutPage& page : pages) {
            for (std::string& fault :
                 Mismatches(page.window + " " + page.plan.className, page.plan, page.layout))
                faults.push_back(std::move(fault));
        }
    }
    EXPECT_THAT(faults, ::testing::IsEmpty());
}

// The check itself: a misspelt row, a control named only beside another row, a control the layout leaves out
// and a note row (which names no control) on a small plan.
TEST(LayoutNames, MismatchesNameThePageAndTheName) {
    const PagePlan plan = RouterDhcpPage(0);
    PageLayout layout = DhcpLayout();
    ASSERT_THAT(Mismatches("CRtDhcp", plan, layout), ::testing::IsEmpty());

    layout.front().rows.front().widget = "actve";
    layout.front().rows.push_back(Note("leaseNote", "リース時間の注意"));
    EXPECT_THAT(
        Mismatches("CRtDhcp", plan, layout),
        ::testing::UnorderedElementsAre(
            ::testing::HasSubstr("CRtDhcp: layout names \"actve\", which is no control of the plan"),
            ::testing::HasSubstr("CRtDhcp: control \"active\" of the plan has no row in the layout")));

    layout.front().rows.front().widget = "rangeStart";
    layout.front().rows.front().alongside = {"active", "rangeStrat"};
    EXPECT_THAT(
        Mismatches("CRtDhcp", plan, layout),
        ::testing::ElementsAre(::testing::HasSubstr(
            "CRtDhcp: layout names \"rangeStrat\", which is no control of the plan, in row \"rangeStart\"")));
}

}  // namespace
}  // namespace kvx::settings::testing
