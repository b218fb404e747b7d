/*
 * Builds RIP's field sets, its load/store table and its one-page dialog, going over lan0, lan1 and
 * wan0 in that order. The table and the dialog both take their Fields from AllRipFields, so a
 * field's device rows and its widget use the same Field. The fields and the table are built once,
 * on first use; the dialog is built anew on each call because its title follows the mode.
 */
#include "settings/areas/rip_area.h"

#include <string>

#include "settings/areas/port_mapping_titles.h"

namespace kvx::settings {

const std::array<const char*, kRipInterfaceCount> kRipInterfaces{"lan0", "lan1", "wan0"};

KVX_FIELD_SET_BUILDER(RipInterfaceFieldSet, KVX_RIP_INTERFACE_MEMBERS)

namespace {

constexpr int kRipHelpContext = 23;
constexpr int kRipKeyLength = 16;
// Captions for the field names ("ripLan0..."), kept apart from kRipInterfaces, which holds the
// lower-case names the device commands use.
const char* const kCaptionInterfaces[] = {"Lan0", "Lan1", "Wan0"};

RipFieldSet Build() {
    RipFieldSet f;
    for (std::size_t n = 0; n < kRipInterfaceCount; ++n) {
        f[n] = BuiltFieldSet<RipInterfaceFieldSet>(
            std::string("rip") + kCaptionInterfaces[n],
            [n](SettingsRecord& record) -> RipInterface& { return RipInterfacesIn(record)[n]; });
    }
    return f;
}

AreaTable BuildArea() {
    const RipFieldSet& f = AllRipFields();
    // One load step holds every interface's rows; because all three blocks repeat the same keys,
    // inBlock keeps lan0's "  control:" from being read out of lan1's block.
    AreaTable area{"rip", RecordPart::kMain, {{"show rip\r", {}}}, {}};
    for (std::size_t n = 0; n < kRipInterfaceCount; ++n) {
        const std::string name = kRipInterfaces[n];
        auto& rows = area.load.front().rows;
        rows.push_back(ReadNumber("  control:", f[n].control).inBlock(name));
        rows.push_back(ReadNumber("  security:", f[n].security).inBlock(name));
        rows.push_back(Read("  key:", f[n].key).inBlock(name));
        area.store.push_back(
            Choice("rip control " + name, f[n].control, {"disable", "rip", "rip2", "cmprip2", "static"}));
        area.store.push_back(Switch("rip security " + name, f[n].security));
        area.store.push_back(Command("rip key " + name + " %s\r", {f[n].key}));
    }
    return area;
}

}  // namespace

const RipFieldSet& AllRipFields() {
    static const RipFieldSet fields = Build();
    return fields;
}

const AreaTable& RipArea() {
    static const AreaTable area = BuildArea();
    return area;
}

SheetPlan RipDialog(int sheetMode, int routerActionIsRouter) {
    const RipFieldSet& f = AllRipFields();
    PagePlan page{"CRipDlg", 219, "ルーティング設定", {}};
    const char* const groups[] = {"ＬＡＮ０", "ＬＡＮ１", "ＷＡＮ０"};
    for (std::size_t n = 0; n < kRipInterfaceCount; ++n) {
        const std::string group = groups[n];
        // The items are in the same order as the store's Choice, so item 3 "RIP2（RIP互換）" pairs
        // with "cmprip2".
        page.steps.push_back(ChoiceStep(f[n].control, Control::kCombo, group + "の動作",
                                        {"無効", "RIP", "RIP2", "RIP2（RIP互換）", "スタティック"}));
        page.steps.push_back(SwitchStep(f[n].security, group + "のＲＩＰ２認証"));
        page.steps.push_back(TextStep(f[n].key, group + "のＲＩＰ２認証キー", kRipKeyLength));
    }
    return {"CRipDlg",
            TitleWithPortMapping("ルーティング設定", sheetMode, routerActionIsRouter),
            kRipHelpContext,
            {std::move(page)}};
}

}  // namespace kvx::settings
