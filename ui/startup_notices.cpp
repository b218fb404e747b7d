/*
 * Collects start-up lines, echoing each to stderr with the program's name, and later shows them in
 * the window once: either under a failure message or in one information box.
 */
#include "ui/startup_notices.h"

#include <iostream>

#include "platform/config_file_check.h"
#include "ui/messages.h"

namespace kvx::ui {

StartupNotices::StartupNotices(std::string program) : program_(std::move(program)) {}

void StartupNotices::add(const std::string& line) {
    std::cerr << program_ << ": " << line << '\n';
    lines_.push_back(line);
}

std::string StartupNotices::below(std::string message) const {
    for (const std::string& line : lines_)
        if (message.find(line) == std::string::npos) message = platform::WithCauseLine(std::move(message), line);
    return message;
}

void StartupNotices::showOnce(QWidget* window, const QString& title) {
    // Once shown_ is set, later calls do nothing, even if more lines were added meanwhile.
    if (shown_ || lines_.empty()) return;
    shown_ = true;
    showMessage(window, title, QString::fromStdString(below({})), MessageIcon::Information);
}

}  // namespace kvx::ui
