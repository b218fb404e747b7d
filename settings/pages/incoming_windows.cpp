/*
 * Builds the layouts of the incoming-call windows from the incoming field set and hands each, with
 * its window's plan and area, either to RunPlanDialog to open it or to AddLaidOutPages to list it.
 * Both of the first two windows are grids: a heading row, then one row per rule, where each row's
 * label is followed by its controls in the columns under the headings. The seven rule headings end
 * every grid, and a rule's fields fill those seven columns in the order the rule set holds them.
 */
#include "settings/pages/incoming_windows.h"

#include "settings/areas/incoming_area.h"
#include "settings/areas/incoming_fields.h"
#include "settings/areas/incoming_plans.h"
#include "settings/pages/plan_windows.h"

namespace kvx::settings {

namespace {

// Shared by both grids; a rule's fields are placed under these columns in the order RuleWidgets
// returns them.
const std::vector<const char*> kRuleHeadings = {"TEL1", "TEL2", "TEL3", "DATA", "USB", "LAN", "擬似なりわけ鳴動音"};

// A grid row: the label, then the given controls in the columns under the headings.
PageRow GridRow(const QString& label, std::vector<std::string> controls) {
    // The first name becomes the row's own control, the one the label belongs to, so controls
    // needs at least one name; every later name goes alongside it.
    PageRow row{controls.front(), label};
    row.alongside.assign(controls.begin() + 1, controls.end());
    return row;
}

// The widget names of a rule's fields, in the order the rule set yields them.
std::vector<std::string> RuleWidgets(const RuleFieldSet& rule) {
    std::vector<std::string> widgets;
    for (const Field& field : rule) widgets.push_back(field.name());
    return widgets;
}

PageLayout BasicLayout(const IncomingFieldSet& f) {
    // The empty heading stands over the label column, so the seven rule headings fall over the
    // seven rule controls.
    std::vector<const char*> headings = {""};
    headings.insert(headings.end(), kRuleHeadings.begin(), kRuleHeadings.end());
    return {GridSection(QStringLiteral("着信順位"), headings,
                        {GridRow(QStringLiteral("標準の設定\n（電話番号別に未登録）"), RuleWidgets(f.arriveDefault)),
                         GridRow(QStringLiteral("電話番号なし着信"), RuleWidgets(f.arriveNoId))}),
            {{},
             {Note("arriveNote", "注意）\n・相手の電話番号によって、着信順位を変えたり、鳴り分けたりするためには"
                                 "「ナンバー・ディスプレイサービス」の契約が必要です。")}}};
}

PageLayout NumLayout(const IncomingFieldSet& f, std::size_t list) {
    // Here the label column is headed by the number heading, and the second heading stands over
    // each row's number edit.
    std::vector<const char*> headings = {"Ｎｏ．", "電話番号"};
    headings.insert(headings.end(), kRuleHeadings.begin(), kRuleHeadings.end());
    std::vector<PageRow> rows;
    // List 0 covers entries 0 to kEntriesPerList - 1, and list 1 covers the next kEntriesPerList
    // entries, so the two lists never share an entry.
    for (std::size_t n = list * kEntriesPerList; n < (list + 1) * kEntriesPerList; ++n) {
        std::vector<std::string> widgets = {f.arriveNumber[n].name()};
        const std::vector<std::string> rule = RuleWidgets(f.arriveRule[n]);
        widgets.insert(widgets.end(), rule.begin(), rule.end());
        // The row is labelled with its entry number, followed by the number edit and then the
        // entry's rule controls.
        rows.push_back(GridRow(FullWidthNumber(n), widgets));
    }
    return {GridSection(QStringLiteral("着信順位"), headings, rows),
            {{},
             {Note("numberNote", "注意）\n・電話番号は市外局番から入力してください。\n・サブアドレスは「*」で区切ってください。")}}};
}

PageLayout INumberLayout() { return {Group(AllIncomingFields().iNumberActive.name(), "ｉ・ナンバー")}; }

}  // namespace

// The layouts are built by the same functions the Open functions use, so a listed page has the
// same layout as the open window.
std::vector<LaidOutPage> IncomingLaidOutPages() {
    std::vector<LaidOutPage> pages;
    AddLaidOutPages(pages, "incoming basic", ArriveBasicDialog(), {BasicLayout(AllIncomingFields())});
    // The window names count the lists from one, so list 0 is listed as "incoming numbers 1".
    for (const std::size_t list : {std::size_t{0}, std::size_t{1}})
        AddLaidOutPages(pages, "incoming numbers " + std::to_string(list + 1), ArriveNumDialog(list),
                        {NumLayout(AllIncomingFields(), list)});
    AddLaidOutPages(pages, "i-number", INumberDialog(), {INumberLayout()});
    return pages;
}

void OpenArriveBasicDialog(QWidget* parent) {
    RunPlanDialog(ArriveBasicDialog(), BasicLayout(AllIncomingFields()), ArriveBasicArea(), parent);
}

void OpenArriveNumDialog(std::size_t list, QWidget* parent) {
    RunPlanDialog(ArriveNumDialog(list), NumLayout(AllIncomingFields(), list), ArriveNumArea(list), parent);
}

void OpenINumberDialog(QWidget* parent) {
    const SheetPlan plan = INumberDialog();
    RunPlanDialog(plan, INumberLayout(), INumberArea(), parent);
}

}  // namespace kvx::settings
