// PageLayout: where a page's controls stand, as data. A page is one or more columns of sections; a section is
// a form (label, control) in an optional frame with a title. Each row names one control of the page's plan:
//
// - label: the text before it (empty: the item the plan names it by; a check box carries its own text and
//   stands in the control column);
// - suffix: a text after it (a unit such as "時間");
// - alongside: further controls in the same row (three check boxes side by side);
// - besideButtons: for a radio group, one control beside each button, in index order (a key edit beside
//   each key's button).
//
// A radio group is drawn as its buttons side by side (one under the other when they have controls beside
// them). A control of the plan that no row names is added at the end, so nothing is left off a page.
#pragma once

#include <QString>
#include <string>
#include <vector>

class QWidget;

namespace kvx::settings {

class PageControls;

struct PageRow {
    PageRow(std::string widgetName, QString labelText = {})
        : widget(std::move(widgetName)), label(std::move(labelText)) {}

    std::string widget;
    QString label;
    QString suffix;
    std::vector<std::string> alongside;
    std::vector<std::string> besideButtons;
};

struct PageSection {
    PageSection(QString titleText, std::vector<PageRow> sectionRows, int columnIndex = 0)
        : title(std::move(titleText)), rows(std::move(sectionRows)), column(columnIndex) {}

    QString title;
    std::vector<PageRow> rows;
    int column = 0;  // sections of one column stand one under the other, columns side by side
};

using PageLayout = std::vector<PageSection>;

// A row with its label (UTF-8).
PageRow Labelled(std::string widget, const char* label);

// Lays out the controls in owner, which gets a new layout.
void LayOutPage(QWidget* owner, const PageControls& controls, const PageLayout& sections);

}  // namespace kvx::settings
