// The clock dialog (menu "日時変更"): how the device sets its clock (from the PC, manually, from a time
// server), the manual date and time, the time server with its query interval, and the PC's clock ticking
// every second.
//
// Load: "show daytime\r", "show date\r", "show time\r". "更新": the action, the server, the unit and the
// interval (0-999, "問合わせ間隔の入力に間違いがあります。") go into workRecord; then the changed daytime
// commands are sent and, for the PC and manual actions, always "date %s\r" and "time %s\r" with the PC's
// date and time as last shown, or the manual fields padded with zeros (they are not checked: the device
// refuses what it cannot take). Setting the date and time alone is no change to commit. Help context 37.
//
// The PC clock is shown as soon as the dialog opens, not only after the first tick, so that "更新" always has
// a date and time to send.
//
// The cycle is the stand-alone settings dialog's (settings_dialog.h): after an input message nothing of the
// failed "更新" stays in workRecord, so the next "更新" sends every edit that differs from the device.
//
// Object names: "clockDialog"; radios "actionPc", "actionManual", "actionServer"; manual "manualYear",
// "manualMonth", "manualDay", "manualWeekday" (combo), "manualHour", "manualMinute", "manualSecond";
// "daytimeServer", "daytimeInterval", "daytimeUnit" (combo); PC clock "pcYear", "pcMonth", "pcDay",
// "pcWeekday", "pcHour", "pcMinute", "pcSecond"; the buttons of settings_dialog.h.
#pragma once

#include <array>
#include <string>

#include "settings/app/shell_session.h"
#include "settings/areas/device_clock.h"
#include "settings/pages/settings_dialog.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;

namespace kvx::settings::shell {

class ClockDialog final : public SettingsDialog {
    Q_OBJECT

  public:
    ClockDialog(const ShellSession& session, QWidget* parent);

  protected:
    void fill() override;
    bool save() override;
    int store() override;

  private:
    void showPcClock();

    QButtonGroup* action_;
    std::array<QLineEdit*, 3> manualDate_;  // year, month, day
    QComboBox* manualWeekday_;
    std::array<QLineEdit*, 3> manualTime_;  // hour, minute, second
    QLineEdit* server_;
    QLineEdit* interval_;
    QComboBox* unit_;
    std::array<QLabel*, 7> pcTexts_;  // year, month, day, weekday, hour, minute, second
    QTimer* ticker_;
    const ShellSession& session_;

    PcClock pc_;
    std::string dateText_;
    std::string timeText_;
};

}  // namespace kvx::settings::shell
