// AreaView over a small fixture area: the value mappings of the page steps (a code table, a scaled number,
// a check across fields) are shown and taken back as the window's controls show and take them.
#include "cli/config_area_view.h"

#include <gtest/gtest.h>

#include "settings/areas/router_fields.h"

namespace kvx::cli {
namespace {

using namespace kvx::settings;

const AreaTable& FixtureTable() {
    static const AreaTable table = [] {
        const RouterFieldSet& f = RouterFieldList();
        AreaTable t;
        t.name = "fixture";
        t.load = {
            {"show fixture\r", {ReadNumber("code:", f.syslogFacility), ReadNumber("rts:", f.rtsThreshold)}}};
        t.store = {Command("fixture code %d\r", {f.syslogFacility}),
                   Command("fixture rts %d\r", {f.rtsThreshold})};
        return t;
    }();
    return table;
}

SheetPlan FixturePlan(int, int) {
    const RouterFieldSet& f = RouterFieldList();
    PagePlan page{"CFixture", 1, "fixture", {}};
    page.steps.push_back(CodeStep(f.syslogFacility, Control::kCombo, "コード", {"a", "b", "c"}, {0, 5, 23}));
    page.steps.push_back(NumberStep(f.rtsThreshold, "時間", 5, 1275).scaledBy(5));
    page.steps.push_back(
        CheckStep("組み合わせが違います。", {Is(f.syslogFacility, 23), Is(f.rtsThreshold, 255)}));
    return {"CFixtureSheet", "fixture", 0, {page}};
}

const AreaEntry kFixture{"fixture", "fixture", kAnyMode, &FixtureTable, &FixturePlan};

TEST(AreaViewMappings, CodesAndScalesRoundTripAndChecksAcrossFieldsRefuse) {
    const AreaView view(kFixture, kModeBroadband, 0);
    const ConfigField* code = view.find("syslog-facility");
    const ConfigField* time = view.find("rts-threshold");
    ASSERT_NE(code, nullptr);
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(view.describe(*code), "0|5|23");

    SettingsRecord record;
    record.main.router.syslogFacility = 5;
    record.main.router.rtsThreshold = 20;
    EXPECT_EQ(view.valueText(*code, record), "5");
    EXPECT_EQ(view.valueText(*time, record), "100") << "shown times its scale";

    SettingsRecord work = record;
    EXPECT_TRUE(view.stageValues({{code, "23"}, {time, "150"}}, work).empty());
    EXPECT_EQ(work.main.router.syslogFacility, 23) << "the code, not the index";
    EXPECT_EQ(work.main.router.rtsThreshold, 30) << "typed / scale";

    work = record;
    const auto refused = view.stageValues({{code, "4"}}, work);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused.front().find("0|5|23"), std::string::npos) << refused.front();

    work = record;
    const auto checked = view.stageValues({{code, "23"}, {time, "1275"}}, work);
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_EQ(checked.front(), "組み合わせが違います。");
}

}  // namespace
}  // namespace kvx::cli
