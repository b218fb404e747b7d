// PageLayout: where a page's controls stand, as data. A page is one or more columns of sections; a section is
// a form (label, control) in an optional frame with a title. Each row names one control of the page's plan:
//
// - label: the text before it (empty: the item the plan names it by; a check box carries its own text and
//   stands in the control column);
// - suffix: a text right after it (a unit such as "時間"), before any `alongside` control;
// - alongside: further controls in the same row (three check boxes side by side);
// - trailing: a text after the `alongside` controls (the unit of the last one: "[count] 回　／ [minutes] 分");
// - besideButtons: for a radio group, one control beside each button, in index order (a key edit beside
//   each key's button).
//
// - live: a label under the control whose text follows another control's number ("約 %.2f kbps" of the
//   threshold times a factor), set when the page is filled and on every change;
// - enabledBy: the row's controls are enabled only while a radio group (or combo box) has the given index
//   (the DNS edits only while "指定" is chosen);
// - note rows (Note()): a text of its own, shown only while a control has the given index.
//
// A grid section (GridSection) has column headings and puts each row's control and its `alongside` controls
// in the columns under them, the row's label in the first column (ten numbered rows of an edit and seven
// combo boxes; twenty short numbers).
//
// A section may hold further sections (`inner`), drawn inside its frame after its rows: groups nested as the
// page names them ("メール着信情報" holding "メールサーバ" and "ＡＰＯＰ認証"). Group() is a section for one
// control under its own title (a radio group in its group box).
//
// A title is shown once: a row whose label (given, or the item the plan names the control by) is its section's
// title has no label of its own; the frame names it.
//
// A radio group is drawn as its buttons side by side, on as many lines as it takes to stay within
// kWidestRadioRow average characters (one under the other when they have controls beside them). The labels of
// one column's sections share one width, so the edits of a column line up. A control of the plan that no row
// names is added at the end, so nothing is left off a page. The Tab order follows the screen: column by
// column, top to bottom, each row left to right.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace kvx::settings {

class PageControls;

// A control of the page and one of its indices (a radio group's button, a combo box's item, a check box 0/1).
struct ControlIs {
    std::string widget;
    int index = 0;
};

// A label computed from a control's number: format(number * factor) with one printf conversion.
struct LiveLabel {
    std::string source;  // the control whose number it follows
    std::string format;  // UTF-8, e.g. "約 %.2f kbps"
    double factor = 1.0;
};

struct PageRow {
    PageRow(std::string widgetName, QString labelText = {})
        : widget(std::move(widgetName)), label(std::move(labelText)) {}

    std::string widget;
    QString label;
    QString suffix;
    std::vector<std::string> alongside;
    QString trailing;
    std::vector<std::string> besideButtons;
    std::optional<LiveLabel> live;
    std::optional<ControlIs> enabledBy;
    // Note rows: the text, shown while `shownWhen` holds (always without it); `widget` names the note.
    QString note;
    std::optional<ControlIs> shownWhen;
};

struct PageSection {
    PageSection(QString titleText, std::vector<PageRow> sectionRows, int columnIndex = 0)
        : title(std::move(titleText)), rows(std::move(sectionRows)), column(columnIndex) {}

    QString title;
    std::vector<PageRow> rows;
    int column = 0;  // sections of one column stand one under the other, columns side by side
    std::vector<QString> headings;  // a grid: one heading per column (the label column's first)
    std::vector<PageSection> inner;  // sections inside this one's frame, after its rows
    bool evenEdits = false;          // the section's edits are all as wide as its widest one
};

using PageLayout = std::vector<PageSection>;

// The widest a radio group's line of buttons is drawn, in average characters; more buttons wrap to the next
// line, so that the long choices of the port and telephone pages keep a window within a 1024x768 screen.
constexpr int kWidestRadioRow = 56;

// A row with its label (UTF-8).
PageRow Labelled(std::string widget, const char* label);
// A note (UTF-8) named `name`, shown only while `when` holds.
PageRow Note(std::string name, const char* text, std::optional<ControlIs> when = std::nullopt);
// A section titled `title` (UTF-8) holding one control without a label of its own (a radio group in its box).
PageSection Group(std::string widget, const char* title, int column = 0);
// `outer` with `inner` inside its frame, after its rows.
PageSection Holding(PageSection outer, std::vector<PageSection> inner);
// A section with column headings (UTF-8); each row: label, control, alongside controls.
PageSection GridSection(QString title, std::vector<const char*> headings, std::vector<PageRow> rows,
                        int column = 0);

// Lays out the controls in owner, which gets a new layout; returns the controls in Tab order.
std::vector<QWidget*> LayOutPage(QWidget* owner, const PageControls& controls, const PageLayout& sections);

}  // namespace kvx::settings
