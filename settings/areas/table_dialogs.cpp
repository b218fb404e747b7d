/*
 * Describes the five table dialogs (NAT, IP filter, MAC filter, static routing and host) and turns
 * their rows into device commands. Each TableDialog lists its fields, the order they are checked
 * in, and an add pattern. TableAddCommand checks the entry number first, then each field in
 * checkOrder, then formats the arguments in field order. Delete and clear build "<name> del <n>"
 * directly. A refusal carries the message for the item plus the field's name, so the caller can
 * point at the value that failed.
 */
#include "settings/areas/table_dialogs.h"

#include <algorithm>

#include "settings/areas/port_mapping_titles.h"
#include "settings/areas/service_names.h"
#include "settings/engine/command_format.h"
#include "settings/engine/operating_modes.h"
#include "settings/engine/page_plan.h"
#include "settings/engine/reply_value.h"
#include "settings/engine/text_input.h"
#include "settings/engine/validators.h"

namespace kvx::settings {

// Name and item reported when the entry number itself is refused.
const std::string_view kTableNumberName = "number";
const std::string_view kTableNumberItem = "番号";

namespace {

constexpr int kAddressLimit = kDialEditLimit;
constexpr int kPortLimit = 64;
constexpr int kHostNameLimit = 64;
// Six hex pairs plus five '-' separators: 6 × 2 + 5 = 17.
constexpr std::size_t kMacLength = 17;
// Used in place of the routing dialog's own caption in broadband and access point modes.
const std::string kRipCaption = "ルーティング設定";

// An edit of the given kind; `group` names the frame it stands in, if any.
TableField Edit(TableFieldKind kind, std::string name, std::string heading, std::string item,
                std::string group = {}) {
    // Address and network kinds use the dial edit; every other kind uses a plain edit.
    const bool address = kind == TableFieldKind::kAddress || kind == TableFieldKind::kAddressOrAny ||
                         kind == TableFieldKind::kNetwork || kind == TableFieldKind::kNetworkOrAny;
    // Any kind not named here, such as kMacAddress, falls to the last branch and gets 17.
    const int limit = address                             ? kAddressLimit
                      : kind == TableFieldKind::kPort     ? kPortLimit
                      : kind == TableFieldKind::kHostName ? kHostNameLimit
                                                          : static_cast<int>(kMacLength);
    return {std::move(name),
            std::move(heading),
            std::move(item),
            kind,
            address ? TableControl::kDialEdit : TableControl::kEdit,
            limit,
            {},
            std::move(group)};
}

// A limit of 0 makes CheckedValue skip the length check, so only membership in the choices
// matters.
TableField Combo(std::string name, std::string heading, std::string item, std::vector<std::string> choices) {
    return {std::move(name),         std::move(heading),   std::move(item),
            TableFieldKind::kChoice, TableControl::kCombo, 0,
            std::move(choices)};
}

std::vector<TableDialog> BuildDialogs() {
    return {
        {"nat",
         "CNatDlg",
         "ＮＡＴ（スタティックＮＡＴ）設定",
         156,
         27,
         TableTitle::kCaption,
         32,
         {Edit(TableFieldKind::kAddress, "lan-address", "LAN0（LAN1）ＩＰアドレス",
               "ＬＡＮ０（ＬＡＮ１）ＩＰアドレス"),
          Edit(TableFieldKind::kPort, "port", "ポート番号", "ポート番号"),
          Combo("protocol", "プロトコル", "プロトコル", {"*", "tcp", "udp"}),
          Edit(TableFieldKind::kAddressOrAny, "wan-address", "WAN0ＩＰアドレス", "ＷＡＮ０ＩＰアドレス")},
         {"protocol", "lan-address", "port", "wan-address"},
         "nat add %d %s %s %s %s\r"},
        {"ipfilter",
         "CIpFilterDlg",
         "ＩＰフィルタ設定",
         162,
         25,
         TableTitle::kPortMapping,
         64,
         {Combo("action", "動作", "動作", {"reject", "pass", "restrict"}),
          Combo("route", "経路名", "経路名", {"lan0", "wan0", "lan1"}),
          Combo("direction", "方向", "方向", {"in", "out", "inout"}),
          Edit(TableFieldKind::kNetworkOrAny, "source-address", "ＩＰアドレス", "送信元情報のＩＰアドレス",
               "送信元情報"),
          Edit(TableFieldKind::kPort, "source-port", "ポート番号", "送信元情報のポート番号", "送信元情報"),
          Combo("protocol", "プロトコル", "プロトコル",
                {"*", "icmp", "tcp", "udp", "tcpfin", "tcpsyn", "tcprst", "established"}),
          Edit(TableFieldKind::kNetworkOrAny, "destination-address", "ＩＰアドレス", "宛先情報のＩＰアドレス",
               "宛先情報"),
          Edit(TableFieldKind::kPort, "destination-port", "ポート番号", "宛先情報のポート番号", "宛先情報")},
         {"action", "route", "direction", "protocol", "source-address", "source-port", "destination-address",
          "destination-port"},
         "ipfilter add %d %s %s %s %s %s %s %s %s\r"},
        {"macfilter",
         "CMacFilterDlg",
         "ＭＡＣフィルタ設定",
         220,
         26,
         TableTitle::kCaption,
         64,
         {Edit(TableFieldKind::kMacAddress, "mac-address", "ＭＡＣアドレス", "ＭＡＣアドレス")},
         {"mac-address"},
         "macfilter add %d %s\r"},
        {"routing",
         "CRoutingDlg",
         "スタティックルーティング設定",
         164,
         24,
         TableTitle::kRouting,
         64,
         {Edit(TableFieldKind::kNetwork, "destination", "宛先ネットワーク", "宛先アドレス"),
          Edit(TableFieldKind::kAddress, "gateway", "ゲートウェイ", "ゲートウェイ"),
          Combo("route", "経路名", "経路名", {"lan1", "wan0", "lan0"})},
         {"destination", "gateway", "route"},
         "routing add %d %s %s %s\r"},
        {"host",
         "CHostDlg",
         "ＤＮＳ名前解決設定",
         161,
         28,
         TableTitle::kCaption,
         32,
         {Edit(TableFieldKind::kAddress, "address", "ＩＰアドレス", "ＩＰアドレス"),
          Edit(TableFieldKind::kHostName, "host-name", "ホスト名", "ホスト名")},
         {"address", "host-name"},
         "host add %d %s %s\r"},
    };
}

// Hex digits of either case.
bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool HasBlank(std::string_view text) { return text.find(' ') != std::string_view::npos; }

// The service names a port may be given by: TCP's for the protocol "tcp" itself, UDP's for every other one,
// the TCP variants ("tcpsyn", "established", ...) included; a port number passes with any protocol.
const std::vector<NamedNumber>& PortNamesFor(std::string_view protocol) {
    return protocol == "tcp" ? TcpServiceNames() : UdpServiceNames();
}

// Empty text is refused before IsValidIpAddress is asked; a result of zero counts as valid.
bool IsAddress(std::string_view text) { return !text.empty() && IsValidIpAddress(text, 0) == 0; }

bool IsNetwork(std::string_view text) { return !text.empty() && IsValidNetworkAddress(text) == 0; }

bool PassesRule(const TableField& field, std::string_view text, std::string_view protocol) {
    switch (field.kind) {
        case TableFieldKind::kAddress:
            return IsAddress(text);
        case TableFieldKind::kAddressOrAny:
            return text == "*" || IsAddress(text);
        case TableFieldKind::kNetwork:
            return IsNetwork(text);
        case TableFieldKind::kNetworkOrAny:
            return text == "*" || IsNetwork(text);
        case TableFieldKind::kPort:
            // A blank anywhere refuses the port, so "ftp data" fails even though its first word is
            // a name. Otherwise the text must be a service name of the protocol's table or all
            // digits: "8080" passes with any protocol, while "syslog" passes with "udp" but not
            // with "tcp".
            if (text.empty() || HasBlank(text)) return false;
            return NamesEntryOf(PortNamesFor(protocol), text) ||
                   IsAllDigits(text) == 0;
        case TableFieldKind::kChoice:
            // Choices are compared exactly, with case.
            return std::find(field.choices.begin(), field.choices.end(), text) != field.choices.end();
        case TableFieldKind::kMacAddress:
            return IsValidMacAddress(text) == 0;
        case TableFieldKind::kHostName:
            return !text.empty() && !HasBlank(text);
    }
    // Reached only by a kind value outside the enumeration.
    return false;
}

// The device bytes of a field's typed value, or nullopt when the value must be refused.
std::optional<std::string> CheckedValue(const TableField& field, std::string_view typed,
                                        std::string_view protocol) {
    // The limit applies to the converted device bytes, not to the typed characters; a text that
    // cannot be converted is refused.
    auto bytes = DeviceTextFromInput(typed);
    if (!bytes || (field.limit > 0 && bytes->size() > static_cast<std::size_t>(field.limit)))
        return std::nullopt;
    // The rule is checked on the converted bytes, which are also what the command will carry.
    if (!PassesRule(field, *bytes, protocol)) return std::nullopt;
    return bytes;
}

TableCommand Refused(std::string_view item, std::string_view field) {
    return {std::nullopt, InputMessage(item), std::string(field)};
}

std::optional<std::int64_t> CheckedNumber(const TableDialog& dialog, std::string_view number) {
    // IsNumberInRange returns 0 when the number lies between 1 and the dialog's maxNumber.
    if (IsNumberInRange(number, 1, dialog.maxNumber) != 0) return std::nullopt;
    return DecimalValue(number);
}

// An absent name reads as empty text, which every rule here refuses, so a missing field is refused
// like an empty one.
std::string_view ValueOf(const TableValues& values, std::string_view name) {
    const auto it = values.find(name);
    return it == values.end() ? std::string_view() : std::string_view(it->second);
}

}  // namespace

const std::vector<TableDialog>& TableDialogs() {
    static const std::vector<TableDialog> dialogs = BuildDialogs();
    return dialogs;
}

// Linear search by name; nullptr when no dialog has that name.
const TableDialog* FindTableDialog(std::string_view name) {
    for (const auto& dialog : TableDialogs()) {
        if (dialog.name == name) return &dialog;
    }
    return nullptr;
}

const TableField* FindTableField(const TableDialog& dialog, std::string_view name) {
    for (const auto& field : dialog.fields) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

std::string TableDialogTitle(const TableDialog& dialog, int sheetMode, int routerActionIsRouter) {
    // Routing titles depend on the mode: broadband and access point modes show kRipCaption with
    // the port mapping, and other modes show the dialog's caption with it.
    switch (dialog.title) {
        case TableTitle::kCaption:
            return dialog.caption;
        case TableTitle::kPortMapping:
            return TitleWithPortMapping(dialog.caption, sheetMode, routerActionIsRouter);
        case TableTitle::kRouting:
            if (sheetMode == kModeBroadband || sheetMode == kModeAccessPoint) {
                return TitleWithPortMapping(kRipCaption, sheetMode, routerActionIsRouter);
            }
            return TitleWithPortMapping(dialog.caption, sheetMode, routerActionIsRouter);
    }
    return dialog.caption;
}

// For example, the NAT dialog's show command is "show nat\r".
std::string TableShowCommand(const TableDialog& dialog) { return "show " + dialog.name + "\r"; }

TableCommand TableAddCommand(const TableDialog& dialog, std::string_view number, const TableValues& values) {
    const auto entry = CheckedNumber(dialog, number);
    if (!entry) return Refused(kTableNumberItem, kTableNumberName);
    const std::string_view protocol = ValueOf(values, "protocol");
    // std::less<> lets lookups take a string_view without building a std::string.
    std::map<std::string, std::string, std::less<>> checked;
    for (const auto& name : dialog.checkOrder) {
        const TableField* field = FindTableField(dialog, name);
        // A checkOrder name with no matching field is refused under its own name.
        auto bytes = field ? CheckedValue(*field, ValueOf(values, name), protocol) : std::nullopt;
        if (!bytes) return Refused(field ? field->item : name, name);
        checked.emplace(name, std::move(*bytes));
    }
    // The number comes first, then the fields in declared order, matching the pattern's "%d"
    // followed by its "%s" slots.
    std::vector<CommandArgument> arguments{*entry};
    const TableField* longest = nullptr;
    for (const auto& field : dialog.fields) {
        // Every field must appear in checkOrder, or at() throws std::out_of_range.
        const std::string& bytes = checked.at(field.name);
        // Ties keep the earlier field, so the first of the longest values is the one named.
        if (!longest || bytes.size() > checked.at(longest->name).size()) longest = &field;
        arguments.emplace_back(bytes);
    }
    auto command = FormatCommand(dialog.addPattern, arguments);
    // Only a value far longer than its edit takes can make the command too long: name that value.
    if (!command) return Refused(longest->item, longest->name);
    return {std::move(command), {}, {}};
}

TableCommand TableDeleteCommand(const TableDialog& dialog, std::string_view number) {
    const auto entry = CheckedNumber(dialog, number);
    if (!entry) return Refused(kTableNumberItem, kTableNumberName);
    // The number is re-printed from its parsed value, so the command carries its decimal form, for
    // example "host del 5\r".
    return {dialog.name + " del " + std::to_string(*entry) + "\r", {}, {}};
}

std::string TableClearCommand(const TableDialog& dialog) {
    // The clear number bypasses the 1..maxNumber check.
    return dialog.name + " del " + std::to_string(kClearTableNumber) + "\r";
}

int IsValidMacAddress(std::string_view text) {
    // In "00-1a-2B-3c-4d-5e", positions 2, 5, 8, 11 and 14 (i % 3 == 2) must be '-', and every
    // other position a hex digit; 0 means valid, 1 refused.
    if (text.size() != kMacLength) return 1;
    for (std::size_t i = 0; i < kMacLength; ++i) {
        if (i % 3 == 2 ? text[i] != '-' : !IsHexDigit(text[i])) return 1;
    }
    return 0;
}

}  // namespace kvx::settings
