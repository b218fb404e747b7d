// AreaView over a small fixture area: the value mappings of the page steps (a code table, a scaled number,
// a check across fields) are shown and taken back as the window's controls show and take them. Over the
// registry's areas: fields of a group-switch page bound to their group's steps, and fields edited bit by bit
// set through their bit steps.
#include "cli/config_area_view.h"

#include <gtest/gtest.h>

#include <sstream>

#include "settings/areas/all_areas.h"
#include "settings/areas/record_parts.h"
#include "settings/areas/router_fields.h"

namespace kvx::cli {
namespace {

using namespace kvx::settings;

const AreaTable& FixtureTable() {
    static const AreaTable table = [] {
        const RouterFieldSet& f = AllRouterFields();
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

// Both int parameters are ignored, so every mode and group gets this same one-page sheet. Its
// combo maps the entries "a", "b" and "c" to the codes 0, 5 and 23. The number is shown multiplied
// by 5 and accepted between 5 and 1275 as shown. The check refuses the pair of code 23 with a
// stored time of 255.
SheetPlan FixturePlan(int, int) {
    const RouterFieldSet& f = AllRouterFields();
    PagePlan page{"CFixture", 1, "fixture", {}};
    page.steps.push_back(CodeStep(f.syslogFacility, Control::kCombo, "コード", {"a", "b", "c"}, {0, 5, 23}));
    page.steps.push_back(NumberStep(f.rtsThreshold, "時間", 5, 1275).scaledBy(5));
    page.steps.push_back(
        CheckStep("組み合わせが違います。", {Is(f.syslogFacility, 23), Is(f.rtsThreshold, 255)}));
    return {"CFixtureSheet", "fixture", 0, {page}};
}

// Lets AreaView be built over the fixture's table and plan without going through the registry, in
// any mode.
const AreaEntry kFixture{"fixture", "fixture", kAnyMode, &FixtureTable, &FixturePlan};

TEST(AreaViewMappings, CodesAndScalesRoundTripAndChecksAcrossFieldsRefuse) {
    const AreaView view(kFixture, kModeBroadband, 0);
    const ConfigField* code = view.find("syslog-facility");
    const ConfigField* time = view.find("rts-threshold");
    ASSERT_NE(code, nullptr);
    ASSERT_NE(time, nullptr);
    // describe lists the codes the combo stores, not its labels or their indices.
    EXPECT_EQ(view.describe(*code), "0|5|23");

    SettingsRecord record;
    record.main.router.syslogFacility = 5;
    record.main.router.rtsThreshold = 20;
    EXPECT_EQ(view.valueText(*code, record), "5");
    // The stored 20 is shown times the scale: 20 × 5 = 100.
    EXPECT_EQ(view.valueText(*time, record), "100") << "shown times its scale";

    SettingsRecord work = record;
    // "23" is taken as a code and stored as it is, not as the index 2. "150" is divided by the
    // scale: 150 / 5 = 30. An empty refusal list means every value was staged into work.
    EXPECT_TRUE(view.stageValues({{code, "23"}, {time, "150"}}, work).empty());
    EXPECT_EQ(work.main.router.syslogFacility, 23) << "the code, not the index";
    EXPECT_EQ(work.main.router.rtsThreshold, 30) << "typed / scale";

    work = record;
    // 4 is not one of the combo's codes, so it is refused. The message lists the codes, and the
    // field is named by its qualified area.field name.
    const auto refused = view.stageValues({{code, "4"}}, work);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused.front().message.find("0|5|23"), std::string::npos) << refused.front().message;
    EXPECT_EQ(refused.front().fields, std::vector<std::string>{"fixture.syslog-facility"});

    work = record;
    // Each value passes its own step, since 23 is a code and 1275 is in range. But 1275 / 5 = 255,
    // and with code 23 that is exactly the pair the check refuses, so one refusal names both
    // fields in the check's order.
    const auto checked = view.stageValues({{code, "23"}, {time, "1275"}}, work);
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_EQ(checked.front(),
              (ValueRefusal{"組み合わせが違います。 (fixture.syslog-facility, fixture.rts-threshold)",
                            {"fixture.syslog-facility", "fixture.rts-threshold"}}))
        << "a check on the page names the fields it looks at";
}

// Setting one group's field on a group-switch page changes that group only, through that group's steps.
TEST(AreaViewGroups, AGroupsFieldIsSetThroughItsGroupsStepsAlone) {
    // firstGroupKey names the same field in group 0. The test reads it before and after the stage
    // to prove that the other group's set left it alone.
    struct Case {
        const char* area;
        int mode;
        const char* key;
        int group;
        const char* value;
        const char* firstGroupKey;
    };
    const Case cases[] = {
        {"router", kModeBroadband, "dhcps[1].lease-time", 1, "48", "dhcps[0].lease-time"},
        {"mail", kModeBroadband, "mail-account[3].server", 3, "pop.example", "mail-account[0].server"},
        {"dialup1", kModeDialup, "ras.user-id[2]", 2, "user3", "ras.user-id[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const AreaView view(*FindArea(c.area), c.mode, 1);
        const ConfigField* field = view.find(c.key);
        const ConfigField* first = view.find(c.firstGroupKey);
        ASSERT_NE(field, nullptr);
        ASSERT_NE(first, nullptr);
        // A step must exist for the field, or stageValues would have no page step to set it
        // through.
        ASSERT_NE(view.stepOf(*field), nullptr) << "settable";
        EXPECT_EQ(field->group, c.group);
        EXPECT_EQ(first->group, 0);

        SettingsRecord work;
        const std::string before = view.valueText(*first, work);
        // Staging one group-N value goes through that group's steps only, so group 0's shown text,
        // taken on a default record, must not change.
        EXPECT_TRUE(view.stageValues({{field, c.value}}, work).empty());
        EXPECT_EQ(view.valueText(*field, work), c.value);
        EXPECT_EQ(view.valueText(*first, work), before);
    }
}

TEST(AreaViewGroups, AGroupsRefusalNamesItsFieldAndAGroupsPasswordIsHidden) {
    const AreaView router(*FindArea("router"), kModeBroadband, 1);
    const ConfigField* start = router.find("dhcps[1].range-start");
    ASSERT_NE(start, nullptr);
    SettingsRecord work;
    const SettingsRecord before = work;
    // "192.168.1" has only three parts, so the page's address step refuses it. The page's message
    // gets the field's qualified name, group index included, appended in parentheses.
    const auto refused = router.stageValues({{start, "192.168.1"}}, work);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused.front(),
              (ValueRefusal{"割り当て開始アドレスの入力に間違いがあります。 (router.dhcps[1].range-start)",
                            {"router.dhcps[1].range-start"}}));
    EXPECT_EQ(work, before) << "a refused page copies nothing";

    const AreaView mail(*FindArea("mail"), kModeBroadband, 1);
    const ConfigField* password = mail.find("mail-account[2].password");
    ASSERT_NE(password, nullptr);
    // Even a non-empty stored password is shown only as the hidden placeholder.
    work.main.mail.accounts[2].password = "secret";
    EXPECT_EQ(mail.valueText(*password, work), kHiddenValue);
}

// The cause line under the refusals names the refused fields whatever the message around them says: what a
// field takes, a check across fields, a field no page edits.
TEST(ValueRefusalCause, NamesTheRefusedFieldsAndNothingElse) {
    struct Case {
        const char* area;
        int mode;
        std::vector<std::pair<const char*, const char*>> values;
        const char* message;
        const char* cause;
    };
    // The four refusal kinds are a step's range, a step's own message, a read-only field and a
    // check across two fields. The cause line names only the fields, with "value ... was" for one
    // field and "values ... were" for two, in the order the message names them.
    const Case cases[] = {
        {"router",
         kModeBroadband,
         {{"channel", "99"}},
         "チャネルの入力に間違いがあります。 (router.channel takes 1-14)",
         "the value given for router.channel was refused"},
        {"router",
         kModeBroadband,
         {{"rts-threshold", "3001"}},
         "ＲＴＳ機能の入力に間違いがあります。 (router.rts-threshold)",
         "the value given for router.rts-threshold was refused"},
        {"clock",
         kModeBroadband,
         {{"device-date", "2020/01/01"}},
         "clock.device-date is read only",
         "the value given for clock.device-date was refused"},
        {"broadband",
         kModeBroadband,
         {{"bband.active", "enable"}, {"bband.pppoe-active", "enable"}},
         "DHCPクライアントとPPPoE接続は同時に動作しません。 (broadband.bband.pppoe-active, "
         "broadband.bband.active)",
         "the values given for broadband.bband.pppoe-active, broadband.bband.active were refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const AreaView view(*FindArea(c.area), c.mode, 0);
        std::vector<FieldValue> values;
        for (const auto& [key, text] : c.values) {
            const ConfigField* field = view.find(key);
            ASSERT_NE(field, nullptr) << key;
            values.push_back({field, text});
        }
        SettingsRecord work;
        const std::vector<ValueRefusal> refused = view.stageValues(values, work);
        ASSERT_EQ(refused.size(), 1u);
        std::ostringstream err;
        // Each line is prefixed with "kvxctl: ", and the cause line comes after the messages.
        WriteValueRefusals(err, refused);
        EXPECT_EQ(err.str(), std::string("kvxctl: ") + c.message + "\nkvxctl: " + c.cause +
                                 " before anything was sent to the device\n");
    }
    std::ostringstream unnamed;
    // A refusal that names no field falls back to a cause line naming none.
    WriteValueRefusals(unnamed, {{"組み合わせが違います。", {}}});
    EXPECT_EQ(unnamed.str(),
              "kvxctl: 組み合わせが違います。\nkvxctl: a value given was refused before anything was sent to "
              "the device\n");
}

// A field edited by one radio pair or check box per bit: the number's bits go into the bit steps; a bit no
// step edits cannot be changed from here.
TEST(AreaViewBits, ANumberIsSetBitByBitAndBitsWithoutAStepStayAsTheyAre) {
    // present is the number in the record before staging. stored is the number expected
    // afterwards, where -1 means refused with present kept. bits lists the bits that have steps,
    // as the refusal message shows them.
    struct Case {
        const char* area;
        const char* key;
        std::int64_t present;
        const char* value;
        std::int64_t stored;  // -1: refused
        const char* bits = "0|1|2";
    };
    // With bits 0-2 editable, 13 (8 + 5) over 8 keeps bit 3 and sets 5 in the rest. 5 over 8 would
    // clear bit 3, and 8 over 0 would set it, so both are refused. "on" is not a number. talky has
    // only bits 0 and 1, so 4, which is bit 2, is refused.
    const Case cases[] = {
        {"digital-bod", "bod.depart-chanel", 0, "5", 5},   {"digital-bod", "bod.arrive-chanel", 7, "2", 2},
        {"digital-bod", "bod.depart-chanel", 8, "13", 13},  // bit 3 kept as it is
        {"digital-bod", "bod.depart-chanel", 8, "5", -1},   // bit 3 cleared: no step edits it
        {"digital-bod", "bod.depart-chanel", 0, "8", -1},  {"digital-bod", "bod.depart-chanel", 0, "on", -1},
        {"tel-two", "tel[1].talky", 0, "3", 3, "0|1"},     {"tel-two", "tel[1].talky", 3, "1", 1, "0|1"},
        {"tel-two", "tel[1].talky", 0, "4", -1, "0|1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        const AreaView view(*FindArea(c.area), kModeTa, 0);
        const ConfigField* field = view.find(c.key);
        ASSERT_NE(field, nullptr);
        ASSERT_FALSE(field->bitSteps.empty());
        SettingsRecord work;
        // The present value is written first, so that bits outside the steps have something to be
        // kept or compared against.
        field->field.setNumber(work, c.present);
        const auto refused = view.stageValues({{field, c.value}}, work);
        if (c.stored < 0) {
            ASSERT_EQ(refused.size(), 1u);
            const std::string key = std::string(c.area) + "." + c.key;
            EXPECT_EQ(refused.front(), (ValueRefusal{"(" + key + " takes number, bits " + c.bits +
                                                         " each 0 or 1, other bits as they are)",
                                                     {key}}));
            // A refused value leaves the whole number as it was.
            EXPECT_EQ(field->field.number(work), c.present);
        } else {
            EXPECT_TRUE(refused.empty()) << refused.front().message;
            EXPECT_EQ(field->field.number(work), c.stored);
            EXPECT_EQ(view.valueText(*field, work), std::to_string(c.stored));
        }
    }
}

}  // namespace
}  // namespace kvx::cli
