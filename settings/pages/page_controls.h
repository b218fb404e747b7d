// PageControls: the widgets of a page, made from its plan (page_plan.h), and the two directions between them
// and the plan's values.
//
// One control per step: an edit (limited as the step says, in device bytes), a DialEdit, a masked edit, a
// combo box with the step's items, a group of radio buttons or a check box. The widgets are children of the
// owner and are laid out elsewhere (page_layout.h).
//
// Object names are the contract with tests: a control is named after its step's widget without brackets
// ("lan0Address", "wepKey0"); radio buttons add their index ("nat0", "nat1"); labels add "Label". Every
// control but a check box or radio button (named by its own text) has the step's item as accessible name.
//
// show() sets every control from the values (FillControls); values() reads them back (SavePage). A combo box
// or radio group whose value has no item shows no selection, a check box whose value is neither 0 nor 1 shows
// neither state, and a control left so is left out of values(), so its field keeps the value the device
// reported instead of being changed by accident; once the user chooses, the choice differs and is stored.
#pragma once

#include <QList>
#include <QString>
#include <string_view>
#include <vector>

#include "settings/engine/page_plan.h"

class QWidget;
class QButtonGroup;
class QRadioButton;

namespace kvx::settings {

class PageControls {
  public:
    PageControls(const PagePlan& plan, QWidget* owner);

    // The step of a widget name; nullptr when the plan has none.
    const SaveStep* step(std::string_view widget) const;
    // The control of an edit, combo box or check box; nullptr for a radio group or an unknown name.
    QWidget* control(std::string_view widget) const;
    // The buttons of a radio group in index order; empty for any other control.
    QList<QRadioButton*> radioButtons(std::string_view widget) const;
    // The steps in plan order.
    std::vector<const SaveStep*> steps() const;

    PageValues values() const;
    void show(const PageValues& values);

    // Moves the focus to a control (the first button of a radio group) and selects an edit's text.
    void focus(std::string_view widget) const;

    // "wepKey[0]" -> "wepKey0".
    static QString ObjectName(std::string_view widget);

  private:
    struct Binding {
        SaveStep step;
        QWidget* control = nullptr;     // edits, combo boxes, check boxes
        QButtonGroup* group = nullptr;  // radio groups
        QList<QRadioButton*> buttons;
    };
    const Binding* find(std::string_view widget) const;
    static Binding Make(const SaveStep& step, QWidget* owner);

    std::vector<Binding> bindings_;
};

}  // namespace kvx::settings
