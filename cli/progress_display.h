// How kvxctl shows a transfer on stderr: the status texts ("退避中．．．", the outcome's message), one per
// line, and, when asked for (--verbose, or the configuration's DEBUG at its debug-pane value), the debug-log
// lines ("Version Up Proguram", "IAC data", "data 3 read", "end", ...) between them; on a terminal also a
// progress bar, redrawn below them.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace kvx::cli {

class ProgressDisplay {
  public:
    ProgressDisplay(std::ostream& out, bool terminal, bool logLines)
        : out_(out), terminal_(terminal), logLines_(logLines) {}

    // The bar's range: 0 ... total (NUM + 1 for a transfer).
    void setTotal(int total) { total_ = total; }
    // The backup core's progress report: a position >= 0 moves the bar; a text is a log line (written only
    // when log lines are asked for).
    void report(int position, std::string_view text);
    // A status text ("退避中．．．", ...), shown as a line of its own.
    void status(const std::string& text);
    // Ends the bar's line so that what follows starts on a fresh one.
    void finish();

  private:
    void clearBar();
    void drawBar();
    void writeLine(std::string_view text);

    std::ostream& out_;
    bool terminal_;
    bool logLines_;
    int total_ = 0;
    int position_ = -1;  // no bar before the first position
    bool barShown_ = false;
};

}  // namespace kvx::cli
