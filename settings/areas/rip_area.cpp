#include "settings/areas/rip_area.h"

#include <string>

#include "settings/areas/port_mapping_titles.h"
#include "settings/areas/record_parts.h"

namespace kvx::settings {

const std::array<const char*, kRipInterfaceCount> kRipInterfaces{"lan0", "lan1", "wan0"};

namespace {

constexpr int kRipHelpContext = 23;
constexpr int kRipKeyLength = 16;
const char* const kCaptionInterfaces[] = {"Lan0", "Lan1", "Wan0"};

template <class T>
Field Interface(std::size_t n, const char* what, T RipInterface::*member) {
    return Field(std::string("rip") + kCaptionInterfaces[n] + what,
                 [n, member](SettingsRecord& record) -> T& { return record.main.rip[n].*member; });
}

RipFieldSet Build() {
    RipFieldSet f;
    for (std::size_t n = 0; n < kRipInterfaceCount; ++n) {
        f.control[n] = Interface(n, "Control", &RipInterface::control);
        f.security[n] = Interface(n, "Security", &RipInterface::security);
        f.key[n] = Interface(n, "Key", &RipInterface::key);
    }
    return f;
}

AreaTable BuildArea() {
    const RipFieldSet& f = AllRipFields();
    AreaTable area{"rip", RecordPart::kMain, {{"show rip\r", {}}}, {}};
    for (std::size_t n = 0; n < kRipInterfaceCount; ++n) {
        const std::string name = kRipInterfaces[n];
        auto& rows = area.load.front().rows;
        rows.push_back(ReadNumber("  control:", f.control[n]).inBlock(name));
        rows.push_back(ReadNumber("  security:", f.security[n]).inBlock(name));
        rows.push_back(Read("  key:", f.key[n]).inBlock(name));
        area.store.push_back(
            Choice("rip control " + name, f.control[n], {"disable", "rip", "rip2", "cmprip2", "static"}));
        area.store.push_back(Switch("rip security " + name, f.security[n]));
        area.store.push_back(Command("rip key " + name + " %s\r", {f.key[n]}));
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
        page.steps.push_back(ChoiceStep(f.control[n], Control::kCombo, group + "の動作",
                                        {"無効", "RIP", "RIP2", "RIP2（RIP互換）", "スタティック"}));
        page.steps.push_back(SwitchStep(f.security[n], group + "のＲＩＰ２認証"));
        page.steps.push_back(TextStep(f.key[n], group + "のＲＩＰ２認証キー", kRipKeyLength));
    }
    return {"CRipDlg",
            TitleWithPortMapping("ルーティング設定", sheetMode, routerActionIsRouter),
            kRipHelpContext,
            {std::move(page)}};
}

}  // namespace kvx::settings
