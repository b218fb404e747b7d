/*
 * Writes transfer text lines to a stream and, on a terminal, keeps a one-line progress bar below
 * them: each line first erases the bar with a carriage return and the ANSI erase-to-end-of-line
 * sequence, then the bar is redrawn and the stream flushed.
 */
#include "cli/progress_display.h"

#include <algorithm>

namespace kvx::cli {

namespace {

constexpr int kBarWidth = 40;

// The line without its line end; the log lines end in CR LF, which a terminal would show as a blank line.
std::string_view WithoutLineEnd(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

}  // namespace

void ProgressDisplay::report(int position, std::string_view text) {
    if (logLines_) writeLine(text);
    // A negative position only carries a log line and leaves the bar where it was.
    if (position >= 0) position_ = position;
    drawBar();
    out_.flush();
}

void ProgressDisplay::status(const std::string& text) {
    writeLine(text);
    drawBar();
    out_.flush();
}

void ProgressDisplay::writeLine(std::string_view text) {
    if (text.empty()) return;
    clearBar();
    out_ << WithoutLineEnd(text) << '\n';
}

void ProgressDisplay::finish() {
    if (barShown_) out_ << '\n';
    barShown_ = false;
    out_.flush();
}

void ProgressDisplay::clearBar() {
    if (barShown_) out_ << "\r\x1b[K";
    barShown_ = false;
}

void ProgressDisplay::drawBar() {
    if (!terminal_ || position_ < 0 || total_ <= 0) return;
    const int shown = std::clamp(position_, 0, total_);
    // Integer scaling: position 5 of total 11 fills 5*40/11 = 18 of the 40 cells; a position past
    // total is clamped to it first.
    const int filled = shown * kBarWidth / total_;
    out_ << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
         << std::string(static_cast<std::size_t>(kBarWidth - filled), '.') << "] " << shown << "/" << total_
         << "\x1b[K";
    barShown_ = true;
}

}  // namespace kvx::cli
