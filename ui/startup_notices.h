// StartupNotices: lines about the configuration that a user can act on, found while a program starts (the
// port choice cannot be remembered, the configuration file gives no values), shown where a user who started
// the program from the desktop menu sees them.
//
// Each line goes onto stderr at once ("<program>: <line>"), as before. In the window it is shown once: below
// the message of a start-up that fails (below() leaves out a line the message already holds), else in one
// box with the information icon when the main window has appeared (showOnce()). Lines are UTF-8, one line
// each.
#pragma once

#include <QString>
#include <string>
#include <vector>

class QWidget;

namespace kvx::ui {

class StartupNotices {
  public:
    explicit StartupNotices(std::string program);

    void add(const std::string& line);
    const std::vector<std::string>& lines() const { return lines_; }

    // `message` (UTF-8, "\r\n" line breaks) with each line it does not hold yet below it.
    std::string below(std::string message) const;

    // The lines in one information box owned by `window` and captioned `title`, once; nothing when there are
    // none.
    void showOnce(QWidget* window, const QString& title);

  private:
    std::string program_;
    std::vector<std::string> lines_;
    bool shown_ = false;
};

}  // namespace kvx::ui
