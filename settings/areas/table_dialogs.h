// The table dialogs (static NAT, IP filter, MAC filter, static routes, host names) as data, and the checks
// and commands they share with kvxctl.
//
// Each dialog edits one numbered table of the device. It shows the device's table ("show <keyword>\r", see
// table_listing.h) and sends exactly one command per action: add an entry, delete one, or clear the table
// (delete with the number 99). Nothing is compared with deviceRecord: the action itself is the change, and
// none counts toward restartCount.
//
// A TableDialog names, for its window and for scripts alike: the table's stable lower-case name (also its
// device keyword), the entry number range, the add fields with their stable names in the add command's
// argument order, the order in which "追加" checks them (the number always first), the add pattern, and the
// window's caption, title rule and help context. TableAddCommand runs every check in that order and forms the
// command, so the window and kvxctl send the same bytes with the same messages.
//
// Values are UTF-8 as typed; a combo box's value is its item text, "" when nothing is selected. Every typed
// value goes to the device as one argument: a value is refused with its item's message when it holds a
// blank or a control character where one token is expected, is longer than its edit takes (counted in CP932
// bytes, as the device counts), or cannot be written in CP932.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvx::settings {

enum class TableFieldKind {
    kAddress,       // not empty, IsValidIpAddress: a plain address
    kAddressOrAny,  // not empty, "*" or a plain address
    kNetwork,       // not empty, IsValidNetworkAddress: an address, "/" and mask bits may follow
    kNetworkOrAny,  // not empty, "*" or a network
    kPort,          // one token: a service name of the protocol's table, "*" or digits
    kChoice,        // a combo box; no selection is an error
    kMacAddress,    // six two-digit hexadecimal pairs joined by "-", exactly 17 characters
    kHostName,      // one token, not empty
};

enum class TableControl { kDialEdit, kEdit, kCombo };

struct TableField {
    std::string name;     // stable lower-case name, e.g. "lan-address"
    std::string heading;  // the column heading over its control
    std::string item;     // the item its input message names
    TableFieldKind kind;
    TableControl control;
    int limit = 0;                       // edits: the most CP932 bytes the value may take
    std::vector<std::string> choices{};  // kChoice: the combo items in order
    std::string group{};                 // the group box around it on the window, if any
};

enum class TableTitle {
    kCaption,      // always the resource caption
    kPortMapping,  // caption + the port-mapping suffix of the operating mode (TA: the caption)
    kRouting,      // dial-up: caption + suffix; broadband and access point: the RIP dialog's titles
};

struct TableDialog {
    std::string name;  // stable lower-case name and device keyword: "nat"
    std::string className;
    std::string caption;  // resource caption
    int resource = 0;
    int helpContext = 0;
    TableTitle title = TableTitle::kCaption;
    int maxNumber = 0;                    // entries are numbered 1..maxNumber
    std::vector<TableField> fields;       // in the add command's argument order (the window's input row)
    std::vector<std::string> checkOrder;  // field names in the order "追加" checks them, after the number
    std::string addPattern;               // "%d" the number, then "%s" per field
};

// The entry-number edit: name "number", heading and item "番号".
extern const std::string_view kTableNumberName;
extern const std::string_view kTableNumberItem;
// The number that clears the whole table.
constexpr int kClearTableNumber = 99;

// The five dialogs in the order of their tables: nat, ipfilter, macfilter, routing, host.
const std::vector<TableDialog>& TableDialogs();
// The dialog whose name is `name`, nullptr when there is none.
const TableDialog* FindTableDialog(std::string_view name);
const TableField* FindTableField(const TableDialog& dialog, std::string_view name);

// The window title in the given operating area.
std::string TableDialogTitle(const TableDialog& dialog, int sheetMode, int routerActionIsRouter);
// "show <keyword>\r"
std::string TableShowCommand(const TableDialog& dialog);

// Either the one command to send or the input message of the first failing check (and its field's name,
// kTableNumberName for the number).
struct TableCommand {
    std::optional<std::string> command;
    std::string message;
    std::string field;
};

using TableValues = std::map<std::string, std::string, std::less<>>;

// "追加": the number, then every field in check order; a field missing from `values` counts as empty.
TableCommand TableAddCommand(const TableDialog& dialog, std::string_view number, const TableValues& values);
// "削除": the number only.
TableCommand TableDeleteCommand(const TableDialog& dialog, std::string_view number);
// "登録情報クリア": no check.
std::string TableClearCommand(const TableDialog& dialog);

// The MAC address rule: 0 when acceptable, 1 when not.
int IsValidMacAddress(std::string_view text);

}  // namespace kvx::settings
