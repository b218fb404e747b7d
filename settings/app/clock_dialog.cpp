/*
 * Builds and runs the clock dialog on top of SettingsDialog. The constructor lays out the three
 * action radios, a row of PC clock labels, the manual date and time edits, and the time server and
 * interval controls, taking texts and limits from the clock page plan. fill() copies the clock
 * record from workRecord into the controls, shows the PC clock at once and starts a one-second
 * timer that keeps calling showPcClock. save() hands the action, server, unit and interval to
 * ApplyPageValues with the same plan, then prepares dateText_ and timeText_, which store() passes
 * to StoreClock over the session's link.
 */
#include "settings/app/clock_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <ctime>

#include "settings/app/dialog_parts.h"
#include "settings/areas/clock_record.h"
#include "settings/engine/page_plan.h"
#include "settings/engine/run_state.h"
#include "settings/engine/text_input.h"

namespace kvx::settings::shell {

namespace {

// Help context number handed to the SettingsDialog base.
constexpr int kHelpContext = 37;
// Refresh period of the PC clock labels in milliseconds, so they update once a second.
constexpr int kTickMs = 1000;
// Character limit of the time server edit.
constexpr int kServerLength = 64;

// Returns the plan step for the named widget. When no step matches, the first step is returned
// instead of failing, so the plan must hold at least one step, since front() is used.
const SaveStep& PlanStep(const PagePlan& plan, const char* widget) {
    for (const SaveStep& step : plan.steps) {
        if (step.widget == widget) return step;
    }
    return plan.steps.front();
}

// Items are added in order, so index i of the combo is item i; this is what lets fill() and save()
// use record values directly as indexes.
QComboBox* NamedCombo(const char* name, const std::vector<std::string>& items, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    for (const std::string& item : items) combo->addItem(QString::fromStdString(item));
    return combo;
}

// An empty, sunken, centred label for one part of the PC clock. Its minimum width holds four '0'
// digits plus 8 pixels, so the row keeps a steady width while the text changes every second.
QLabel* PcText(const char* name, QWidget* parent) {
    QLabel* label = NamedLabel({}, name, parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);
    return label;
}

// A LimitedEdit sized for its limit plus one spare digit: a limit of 2 gives three '0' widths plus
// 12 pixels, a limit of 4 gives five.
QLineEdit* NumberEdit(const char* name, int limit, QWidget* parent) {
    QLineEdit* edit = LimitedEdit(name, limit, parent);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(limit + 1, QLatin1Char('0'))) + 12);
    return edit;
}

// Widgets each followed by its unit text ("年", "月", ...) on one line. A control among them is named for
// assistive technology by the row's choice and its unit ("手動設定 年"), which is what a user sees around it.
QHBoxLayout* UnitRow(const QString& choice, std::initializer_list<std::pair<QWidget*, const char*>> parts,
                     QWidget* parent) {
    auto* row = new QHBoxLayout;
    for (const auto& [widget, unit] : parts) {
        row->addWidget(widget);
        // Only focusable widgets with a unit are renamed. QLabel's default policy is NoFocus, so
        // the PC clock labels keep no such name, and the interval row passes empty units so its
        // controls keep the names set by LabelFor and below.
        if (widget->focusPolicy() != Qt::NoFocus && *unit)
            widget->setAccessibleName(choice + QLatin1Char(' ') + QString::fromUtf8(unit));
        if (*unit) row->addWidget(new QLabel(QString::fromUtf8(unit), parent));
    }
    // The trailing stretch keeps the parts packed to the left of the cell.
    row->addStretch(1);
    return row;
}

// A label at the start of a grid row, naming the control it stands before.
QLabel* LabelFor(const QString& text, QWidget* control, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // The buddy ties the label to its control, and the same text doubles as the control's
    // accessible name.
    label->setBuddy(control);
    control->setAccessibleName(text);
    return label;
}

}  // namespace

// The base works on the clock area's device over the session's link in the current sheet mode.
// session_ keeps a reference, so the session must outlive the dialog; ticker_ is parented to the
// dialog and is deleted with it.
ClockDialog::ClockDialog(const ShellSession& session, QWidget* parent)
    : SettingsDialog(LinkAreaDevice(ClockArea(), runState().sheetMode, *session.link), kHelpContext, parent),
      ticker_(new QTimer(this)),
      session_(session) {
    setObjectName(QStringLiteral("clockDialog"));
    setWindowTitle(QStringLiteral("日時変更"));
    // The plan supplies the radio texts, the interval limit and label, and the unit items, so the
    // widgets match what save() validates with the same plan.
    const PagePlan plan = ClockDialogPlan();

    action_ = new QButtonGroup(this);
    action_->setObjectName(QStringLiteral("daytimeAction"));
    const SaveStep& actionStep = PlanStep(plan, "daytimeAction");
    const char* const radioNames[] = {"actionPc", "actionManual", "actionServer"};
    // Button ids 0, 1, 2 are the action values: fill() checks the button whose id equals
    // clock.daytimeAction and save() reads checkedId back, with 1 meaning manual. actionStep.items
    // must hold at least three entries.
    for (int i = 0; i < 3; ++i) {
        auto* radio =
            new QRadioButton(QString::fromStdString(actionStep.items[static_cast<std::size_t>(i)]), this);
        radio->setObjectName(QString::fromLatin1(radioNames[i]));
        action_->addButton(radio, i);
    }

    const char* const pcNames[] = {"pcYear", "pcMonth",  "pcDay",   "pcWeekday",
                                   "pcHour", "pcMinute", "pcSecond"};
    // Seven labels in the order showPcClock fills them: year, month, day, weekday, hour, minute,
    // second.
    for (std::size_t i = 0; i < pcTexts_.size(); ++i) pcTexts_[i] = PcText(pcNames[i], this);
    manualDate_ = {NumberEdit("manualYear", 4, this), NumberEdit("manualMonth", 2, this),
                   NumberEdit("manualDay", 2, this)};
    manualWeekday_ = NamedCombo("manualWeekday", WeekdayItems(), this);
    manualTime_ = {NumberEdit("manualHour", 2, this), NumberEdit("manualMinute", 2, this),
                   NumberEdit("manualSecond", 2, this)};
    server_ = LimitedEdit("daytimeServer", kServerLength, this);
    interval_ = NumberEdit("daytimeInterval", PlanStep(plan, "daytimeInterval").limit, this);
    unit_ = NamedCombo("daytimeUnit", PlanStep(plan, "daytimeUnit").items, this);

    // The radio texts become the prefix of the accessible names in the two unit rows, so
    // manualYear is named after the manual radio's text followed by " 年".
    const QString pcChoice = action_->button(0)->text();
    const QString manualChoice = action_->button(1)->text();
    const QString interval = QString::fromStdString(PlanStep(plan, "daytimeInterval").item);
    auto* grid = new QGridLayout;
    grid->addWidget(action_->button(0), 0, 0);
    grid->addLayout(UnitRow(pcChoice,
                            {{pcTexts_[0], "年"},
                             {pcTexts_[1], "月"},
                             {pcTexts_[2], "日"},
                             {pcTexts_[3], "曜日"},
                             {pcTexts_[4], "時"},
                             {pcTexts_[5], "分"},
                             {pcTexts_[6], "秒"}},
                            this),
                    0, 1);
    grid->addWidget(action_->button(1), 1, 0);
    grid->addLayout(UnitRow(manualChoice,
                            {{manualDate_[0], "年"},
                             {manualDate_[1], "月"},
                             {manualDate_[2], "日"},
                             {manualWeekday_, "曜日"},
                             {manualTime_[0], "時"},
                             {manualTime_[1], "分"},
                             {manualTime_[2], "秒"}},
                            this),
                    1, 1);
    // The server radio spans both columns, since its row has no fields of its own.
    grid->addWidget(action_->button(2), 2, 0, 1, 2);
    grid->addWidget(LabelFor(QStringLiteral("タイムサーバ"), server_, this), 3, 0, Qt::AlignRight);
    grid->addWidget(server_, 3, 1);
    grid->addWidget(LabelFor(interval, interval_, this), 4, 0, Qt::AlignRight);
    // With empty units, the interval edit and the unit combo sit side by side without labels, and
    // UnitRow leaves their names alone.
    grid->addLayout(UnitRow(interval, {{interval_, ""}, {unit_, ""}}, this), 4, 1);
    unit_->setAccessibleName(interval + QStringLiteral(" 単位"));

    auto* layout = new QVBoxLayout(this);
    // SetFixedSize keeps the dialog at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    addDialogButtons(layout);

    // The timer is only started in fill(); from then on each tick reruns showPcClock.
    connect(ticker_, &QTimer::timeout, this, &ClockDialog::showPcClock);
}

void ClockDialog::fill() {
    const ClockRecord& clock = ClockRecordIn(workRecord());
    // An action with no matching button, outside 0-2, leaves every radio unchecked, and save()
    // then reads -1.
    if (QAbstractButton* chosen = action_->button(clock.daytimeAction)) chosen->setChecked(true);
    const ManualClock manual = ManualClockFrom(clock.deviceDate, clock.deviceTime);
    const std::array<const std::string*, 3> date = {&manual.year, &manual.month, &manual.day};
    const std::array<const std::string*, 3> time = {&manual.hour, &manual.minute, &manual.second};
    for (std::size_t i = 0; i < 3; ++i) {
        manualDate_[i]->setText(QString::fromStdString(*date[i]));
        manualTime_[i]->setText(QString::fromStdString(*time[i]));
    }
    manualWeekday_->setCurrentIndex(manual.weekday);
    server_->setText(QString::fromStdString(DisplayTextFromDevice(clock.daytimeServer)));
    interval_->setText(QString::number(clock.daytimeInterval));
    unit_->setCurrentIndex(clock.daytimeUnit);
    // Shown before the timer starts, so pc_ already holds a time that save() can send if "更新" is
    // pressed within the first second.
    showPcClock();
    ticker_->start(kTickMs);
}

// Reads the wall clock in the local time zone with the reentrant localtime_r and keeps the parts
// in pc_. These are the values save() sends for any action except manual, so the time sent is the
// one last shown, not the time of the press.
void ClockDialog::showPcClock() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    pc_ = PcClockFrom(local);
    const std::array<const std::string*, 7> texts = {&pc_.year, &pc_.month,  &pc_.day,   &pc_.weekday,
                                                     &pc_.hour, &pc_.minute, &pc_.second};
    // Label i shows field i, in the same order as pcNames in the constructor.
    for (std::size_t i = 0; i < texts.size(); ++i) pcTexts_[i]->setText(QString::fromStdString(*texts[i]));
}

bool ClockDialog::save() {
    // -1 when no radio is checked.
    const int action = action_->checkedId();
    const PageValues values = {{"daytimeAction", action},
                               {"daytimeServer", server_->text().toStdString()},
                               {"daytimeUnit", unit_->currentIndex()},
                               {"daytimeInterval", interval_->text().toStdString()}};
    // The plan checks and writes the values. On any error, its message is shown and the dialog
    // stays open with dateText_ and timeText_ as they were.
    const PageCheck check = ApplyPageValues(ClockDialogPlan(), values, workRecord());
    if (check.errorCount != 0) {
        showInputMessage(check.message);
        return false;
    }
    // Only action 1, the manual radio, takes the typed fields; every other value, including the
    // server action and -1, takes the PC clock as last shown.
    if (action == 1) {
        // The manual fields are sent as typed (the device refuses what it cannot take), but only as text that
        // fits into one command line.
        std::array<std::string, 6> parts;
        const std::array<const QLineEdit*, 6> edits = {manualDate_[0], manualDate_[1], manualDate_[2],
                                                       manualTime_[0], manualTime_[1], manualTime_[2]};
        for (std::size_t i = 0; i < edits.size(); ++i) {
            // A field that cannot become device text stops the save with the manual setting's
            // input message, before dateText_ or timeText_ is touched.
            const std::optional<std::string> part = DeviceTextFromInput(edits[i]->text().toStdString());
            if (!part) {
                showInputMessage(InputMessage("手動設定"));
                return false;
            }
            parts[i] = *part;
        }
        // Only the six edits are combined; the weekday combo is not read here and is not part of
        // what is sent.
        dateText_ = ClockDateText(parts[0], parts[1], parts[2]);
        timeText_ = ClockTimeText(parts[3], parts[4], parts[5]);
    } else {
        dateText_ = ClockDateText(pc_.year, pc_.month, pc_.day);
        timeText_ = ClockTimeText(pc_.hour, pc_.minute, pc_.second);
    }
    return true;
}

// Opens a fresh exchange on the session's link and passes StoreClock the date and time prepared by
// the last successful save(); its result is returned as is.
int ClockDialog::store() {
    LinkExchange exchange(*session_.link);
    return StoreClock(exchange, runState(), dateText_, timeText_);
}

}  // namespace kvx::settings::shell
