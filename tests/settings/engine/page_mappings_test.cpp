// The value mappings, checks across fields, conditional steps, rule windows, save orders and help contexts
// of page plans, on small fixture plans whose fields stand in any record members.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/areas/record_parts.h"
#include "settings/engine/page_plan.h"

namespace kvx::settings {
namespace {

// Each field's name in MemberField is the key used in PageValues, both when applying and in what
// PageValuesOf shows.
const Field kCode = MemberField("code", &SettingsRecord::main, &MainPart::router, &RouterRecord::syslogFacility);
const Field kBits = MemberField("bits", &SettingsRecord::main, &MainPart::router, &RouterRecord::etherMode);
const Field kScaled =
    MemberField("scaled", &SettingsRecord::main, &MainPart::router, &RouterRecord::rtsThreshold);
const Field kPeriod = MemberField("period", &SettingsRecord::main, &MainPart::router, &RouterRecord::switchMode);
const Field kHours =
    MemberField("hours", &SettingsRecord::main, &MainPart::router, &RouterRecord::fragmentThreshold);
const Field kSelect = MemberField("select", &SettingsRecord::main, &MainPart::router, &RouterRecord::nat);
const Field kSpeed = MemberField("speed", &SettingsRecord::main, &MainPart::router, &RouterRecord::beep);
const Field kProtocol =
    MemberField("protocol", &SettingsRecord::main, &MainPart::router, &RouterRecord::macFilter);
const Field kDns0 = MemberField("dns0", &SettingsRecord::main, &MainPart::router, &RouterRecord::masqAddress);
const Field kDns1 = MemberField("dns1", &SettingsRecord::main, &MainPart::router, &RouterRecord::syslogAddress);
const Field kFlag = MemberField("flag", &SettingsRecord::main, &MainPart::router, &RouterRecord::wepActive);
const Field kPhone = MemberField("phone", &SettingsRecord::main, &MainPart::router, &RouterRecord::essId);

// One code per combo item: index i is stored as kHlcCodes[i], so index 3 stores 33 and index 6
// stores 50, and a stored code is shown as its position in this list.
const std::vector<std::int64_t> kHlcCodes = {0, 1, 4, 33, 36, 49, 50, 53, 56, 65};

// Only the count matters; it gives each choice or code step as many items as it has values, such
// as ten for the ten codes.
std::vector<std::string> Items(std::size_t n) {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < n; ++i) items.push_back("item" + std::to_string(i));
    return items;
}

TEST(ValueMappings, CodeTablesMapIndexToCodeAndBack) {
    const PagePlan plan{"Fixture", 0, "", {CodeStep(kCode, Control::kCombo, "ＨＬＣ", Items(10), kHlcCodes)}};
    SettingsRecord record;
    const struct {
        int index;
        std::int64_t code;
    } cases[] = {{0, 0}, {1, 1}, {3, 33}, {6, 50}, {9, 65}};
    for (const auto& c : cases) {
        EXPECT_EQ(ApplyPageValues(plan, {{"code", c.index}}, record).errorCount, 0);
        EXPECT_EQ(kCode.number(record), c.code) << c.index;
        // Shown values of choice-like steps are ints, and the shown index must be the one just
        // applied, so the mapping is a round trip.
        EXPECT_EQ(std::get<int>(PageValuesOf(plan, record).at("code")), c.index) << c.code;
    }
    // A code outside the table shows no selection, and an index without a code is refused.
    kCode.setNumber(record, 2);
    EXPECT_EQ(std::get<int>(PageValuesOf(plan, record).at("code")), -1);
    EXPECT_EQ(ApplyPageValues(plan, {{"code", 10}}, record).message, "ＨＬＣの入力に間違いがあります。");
    EXPECT_EQ(kCode.number(record), 2);

    // Two items standing for 1 and 3.
    const PagePlan precedence{"Fixture", 0, "", {CodeStep(kCode, Control::kRadio, "優先", Items(2), {1, 3})}};
    ApplyPageValues(precedence, {{"code", 1}}, record);
    EXPECT_EQ(kCode.number(record), 3);
    EXPECT_EQ(std::get<int>(PageValuesOf(precedence, record).at("code")), 1);
}

TEST(ValueMappings, BitsChangeOnlyTheirOwnBit) {
    // Three steps share one field, each owning one bit: bit 0, bit 1 and bit 2.
    const PagePlan plan{"Fixture",
                        0,
                        "",
                        {BitStep(kBits, 0, "add", "チャネル追加", Items(2)),
                         BitStep(kBits, 1, "request", "コールバック要求", Items(2)),
                         BitStep(kBits, 2, "del", "チャネル削除", Items(2))}};
    // Only "request" is given in the second case, yet 0b111 becomes 0b101, so a step whose name is
    // missing from the values leaves its bit as it was.
    const struct {
        std::int64_t before;
        PageValues values;
        std::int64_t after;
    } cases[] = {
        {0b000, {{"request", 1}}, 0b010},
        {0b111, {{"request", 0}}, 0b101},
        {0b1000, {{"add", 1}, {"del", 1}}, 0b1101},  // a bit no step shows stays as it was
        {0b101, {{"add", 0}, {"request", 1}, {"del", 1}}, 0b110},
    };
    for (const auto& c : cases) {
        SettingsRecord record;
        kBits.setNumber(record, c.before);
        EXPECT_EQ(ApplyPageValues(plan, c.values, record).errorCount, 0);
        EXPECT_EQ(kBits.number(record), c.after) << c.before;
    }
    SettingsRecord record;
    kBits.setNumber(record, 0b101);
    // Showing reads each bit back as 0 or 1: 0b101 gives add 1, request 0, del 1.
    const PageValues shown = PageValuesOf(plan, record);
    EXPECT_EQ(std::get<int>(shown.at("add")), 1);
    EXPECT_EQ(std::get<int>(shown.at("request")), 0);
    EXPECT_EQ(std::get<int>(shown.at("del")), 1);
}

TEST(ValueMappings, ScaledNumbersShowTimesTheScaleAndStoreDivided) {
    const PagePlan plan{"Fixture", 0, "", {NumberStep(kScaled, "最小保持時間", 5, 1275).scaledBy(5)}};
    // The page range is 5 to 1275 and the record holds the typed value divided by 5: "7" stores 1
    // because 7 / 5 rounds down, "1275" stores 255, while 4, 1276 and an empty box each count one
    // error and the field reads 0.
    const struct {
        const char* typed;
        int errors;
        std::int64_t stored;
    } cases[] = {{"5", 0, 1}, {"7", 0, 1}, {"1275", 0, 255}, {"4", 1, 0}, {"1276", 1, 0}, {"", 1, 0}};
    for (const auto& c : cases) {
        SettingsRecord record;
        EXPECT_EQ(ApplyPageValues(plan, {{"scaled", c.typed}}, record).errorCount, c.errors) << c.typed;
        EXPECT_EQ(kScaled.number(record), c.stored) << c.typed;
    }
    SettingsRecord record;
    kScaled.setNumber(record, 1);
    // The other way: a stored 1 is shown as the string "5".
    EXPECT_EQ(std::get<std::string>(PageValuesOf(plan, record).at("scaled")), "5");
}

TEST(ValueMappings, RangesThatDependOnAnotherField) {
    // The hours range comes from the period chosen, {0, 23}, {0, 167} or {0, 743} for items 0 to
    // 2, in place of the 0..0 given to NumberStep; since each case starts from a fresh record, the
    // period used is the one applied earlier in the same call.
    const PagePlan plan{"Fixture",
                        0,
                        "",
                        {ChoiceStep(kPeriod, Control::kCombo, "期間", Items(3)),
                         NumberStep(kHours, "接続時間", 0, 0).rangeFrom(kPeriod, {{0, 23}, {0, 167}, {0, 743}})}};
    const struct {
        int period;
        const char* hours;
        int errors;
    } cases[] = {{0, "23", 0}, {0, "24", 1}, {1, "167", 0}, {1, "168", 1}, {2, "743", 0}, {2, "744", 1}};
    for (const auto& c : cases) {
        SettingsRecord record;
        EXPECT_EQ(ApplyPageValues(plan, {{"period", c.period}, {"hours", c.hours}}, record).errorCount, c.errors)
            << c.period << " " << c.hours;
    }
}

// The flag is set when any condition holds and never cleared: with both choices at 3 it keeps 0 or
// 1 as it was, while either choice other than 3 sets it to 1.
TEST(ValueMappings, RulesAfterThePageForceAFlagOn) {
    const PagePlan plan{"Fixture",
                        0,
                        "",
                        {ChoiceStep(kSelect, Control::kRadio, "追加", Items(4)),
                         ChoiceStep(kSpeed, Control::kRadio, "削除", Items(4)),
                         SetStep(kFlag, 1, {IsNot(kSelect, 3), IsNot(kSpeed, 3)})}};
    const struct {
        int add, del;
        std::int64_t before, after;
    } cases[] = {{3, 3, 0, 0}, {3, 3, 1, 1}, {0, 3, 0, 1}, {3, 2, 0, 1}};
    for (const auto& c : cases) {
        SettingsRecord record;
        kFlag.setNumber(record, c.before);
        ApplyPageValues(plan, {{"select", c.add}, {"speed", c.del}}, record);
        EXPECT_EQ(kFlag.number(record), c.after) << c.add << "/" << c.del;
    }
}

// The dial-up page's order: mode and protocol, then the 128k/CHAP check; DNS only when "指定" (0), and then
// both boxes empty is refused.
PagePlan DialupLikePlan() {
    // Unlike SetStep, a check fires only when all its conditions hold: the CHAP check needs speed
    // 1 and protocol 2, and the last check needs select 0 with both addresses empty, as the cases
    // below show.
    return {"Fixture",
            0,
            "",
            {ChoiceStep(kSpeed, Control::kCombo, "接続情報", Items(2)),
             ChoiceStep(kProtocol, Control::kCombo, "認証プロトコル", Items(4)),
             CheckStep("64k 以外は、CHAPに設定できません。", {Is(kSpeed, 1), Is(kProtocol, 2)}),
             ChoiceStep(kSelect, Control::kRadio, "サーバアドレス", Items(2)),
             AddressStep(kDns0, "プライマリＩＰアドレス").onlyWhen({Is(kSelect, 0)}),
             AddressStep(kDns1, "セカンダリＩＰアドレス").onlyWhen({Is(kSelect, 0)}),
             CheckStep("サーバアドレスの入力に間違いがあります。", {Is(kSelect, 0), IsEmpty(kDns0), IsEmpty(kDns1)})}};
}

TEST(CrossFieldChecks, RunInTheirPlaceWithTheirFullMessage) {
    // The message reported is the first failure in plan order: when the CHAP check fails, the bad
    // primary address later in the plan is not what is reported.
    const struct {
        const char* what;
        PageValues values;
        const char* message;
    } cases[] = {
        {"128k with CHAP", {{"speed", 1}, {"protocol", 2}, {"select", 1}}, "64k 以外は、CHAPに設定できません。"},
        {"64k with CHAP", {{"speed", 0}, {"protocol", 2}, {"select", 1}}, ""},
        {"128k with PAP", {{"speed", 1}, {"protocol", 1}, {"select", 1}}, ""},
        {"check comes before the later steps",
         {{"speed", 1}, {"protocol", 2}, {"select", 0}, {"dns0", "1.2.3"}},
         "64k 以外は、CHAPに設定できません。"},
        {"given, both empty", {{"select", 0}, {"dns0", ""}, {"dns1", ""}}, "サーバアドレスの入力に間違いがあります。"},
        {"given, bad primary", {{"select", 0}, {"dns0", "1.2.3"}, {"dns1", ""}},
         "プライマリＩＰアドレスの入力に間違いがあります。"},
        {"given, only secondary", {{"select", 0}, {"dns0", ""}, {"dns1", "10.0.0.2"}}, ""},
        {"automatic ignores the boxes", {{"select", 1}, {"dns0", "1.2.3"}, {"dns1", "x"}}, ""},
    };
    for (const auto& c : cases) {
        SettingsRecord record;
        // The preset makes the checks read the values being applied: in the "both empty" case
        // IsEmpty must see the "dns0" given as "", not this text, for its message to appear.
        kDns0.setText(record, "10.9.9.9");
        EXPECT_EQ(ApplyPageValues(DialupLikePlan(), c.values, record).message, c.message) << c.what;
    }
    // With "自動" the DNS fields are left as they were.
    SettingsRecord record;
    kDns0.setText(record, "10.9.9.9");
    // With select 1 the address steps are skipped by onlyWhen, so the empty "dns0" is neither
    // checked nor stored.
    ApplyPageValues(DialupLikePlan(), {{"select", 1}, {"dns0", ""}}, record);
    EXPECT_EQ(kDns0.text(record), "10.9.9.9");
    // Check steps have no control.
    const PageValues shown = PageValuesOf(DialupLikePlan(), record);
    EXPECT_EQ(shown.count(""), 0U);
}

// Phone: 32 digits pass and 33 fail; with a '*' after ten digits, 30 characters pass and 31 fail.
// Both refused addresses, 18 and 20 characters, fit the 21 of limitedTo, so they fail the address
// rule, not the length. Empty texts pass on both steps.
TEST(RuleWindows, RulesSeeTheWholeText) {
    const PagePlan plan{"Fixture",
                        0,
                        "",
                        {PhoneStep(kPhone, "電話番号1", 53), AddressStep(kDns0, "ＩＰアドレス").limitedTo(21)}};
    const struct {
        std::string phone, address;
        const char* message;
    } cases[] = {
        {std::string(32, '1'), "", ""},
        {std::string(33, '1'), "", "電話番号1の入力に間違いがあります。"},
        {"0312345678*" + std::string(19, '2'), "", ""},
        {"0312345678*" + std::string(20, '2'), "", "電話番号1の入力に間違いがあります。"},
        {"", "192.168.100.200", ""},
        {"", "192.168.100.200/24", "ＩＰアドレスの入力に間違いがあります。"},
        {"", "192.168.100.200.1.2x", "ＩＰアドレスの入力に間違いがあります。"},
    };
    for (const auto& c : cases) {
        SettingsRecord record;
        EXPECT_EQ(ApplyPageValues(plan, {{"phone", c.phone}, {"dns0", c.address}}, record).message, c.message)
            << c.phone << " " << c.address;
    }
}

TEST(SheetPlans, SaveOrderAndHelpContextsPerPage) {
    // With no save order or help contexts given, saving follows page order and help contexts count
    // up from 6 by page index, so page 2 gets 8; an index past the last page gives 0.
    SheetPlan sheet{"FixtureSheet", "", 6, {PagePlan{"A", 0, "", {}}, PagePlan{"B", 0, "", {}}, PagePlan{"C", 0, "", {}}}};
    EXPECT_EQ(SaveOrder(sheet), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(HelpContext(sheet, 0), 6);
    EXPECT_EQ(HelpContext(sheet, 2), 8);
    EXPECT_EQ(HelpContext(sheet, 3), 0);
    // Once set, both lists are used as given; 3 and -1 fall outside them and give 0.
    sheet.saveOrder = {2, 1, 0};
    sheet.helpContexts = {39, 4, 5};
    EXPECT_EQ(SaveOrder(sheet), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(HelpContext(sheet, 0), 39);
    EXPECT_EQ(HelpContext(sheet, 1), 4);
    EXPECT_EQ(HelpContext(sheet, 2), 5);
    EXPECT_EQ(HelpContext(sheet, 3), 0);
    EXPECT_EQ(HelpContext(sheet, -1), 0);
}

// Values are in shown units and wrap at the ends: 100 up gives 0, 0 down gives 100. The scaled
// step moves by 5: 1275 up wraps to 5, and 7 up goes to 10, the next multiple of 5.
TEST(SpinArrows, WrapAroundTheirRangeInShownValues) {
    const SaveStep threshold = NumberStep(kScaled, "しきい値", 0, 100).spinning(0, 100);
    const SaveStep time = NumberStep(kScaled, "評価時間", 1, 255).spinning(1, 255);
    const SaveStep holding = NumberStep(kScaled, "最小保持時間", 5, 1275).scaledBy(5).spinning(5, 1275);
    // Out-of-range values start from the nearer end: threshold 300 down gives 99 and up wraps to
    // 0; time's 0 up gives 2 and down wraps to 255; 2000 down on the scaled step gives 1270.
    const struct {
        const SaveStep& step;
        std::int64_t shown;
        int direction;
        std::int64_t next;
    } cases[] = {
        {threshold, 100, +1, 0}, {threshold, 0, -1, 100}, {threshold, 50, +1, 51}, {time, 1, -1, 255},
        {time, 255, +1, 1},      {holding, 1275, +1, 5},  {holding, 5, -1, 1275},  {holding, 7, +1, 10},
        // Typed out of range: counted from the nearer end.
        {threshold, 300, -1, 99}, {threshold, 300, +1, 0}, {time, 0, +1, 2}, {time, 0, -1, 255},
        {holding, 2000, -1, 1270},
    };
    for (const auto& c : cases) EXPECT_EQ(SpinValue(c.step, c.shown, c.direction), c.next) << c.shown;
    // spinning() also makes the step's control a spin box.
    EXPECT_EQ(threshold.control, Control::kSpin);
}

}  // namespace
}  // namespace kvx::settings
