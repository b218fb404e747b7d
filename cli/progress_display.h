// How kvxctl shows a transfer on stderr: the debug-log lines ("pop start", "data 3 read", "end", the
// connection's own lines) and the status texts, one per line; on a terminal also a progress bar, redrawn
// below them.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace kvx::cli {

class ProgressDisplay {
  public:
    ProgressDisplay(std::ostream& out, bool terminal) : out_(out), terminal_(terminal) {}

    // The bar's range: 0 ... total (NUM + 1 for a transfer).
    void setTotal(int total) { total_ = total; }
    // The backup core's progress report: a position >= 0 moves the bar; a text is a log line.
    void report(int position, std::string_view text);
    // A status text ("退避中．．．", ...), shown as a line of its own.
    void status(const std::string& text) { report(-1, text); }
    // Ends the bar's line so that what follows starts on a fresh one.
    void finish();

  private:
    void clearBar();
    void drawBar();

    std::ostream& out_;
    bool terminal_;
    int total_ = 0;
    int position_ = -1;  // no bar before the first position
    bool barShown_ = false;
};

}  // namespace kvx::cli
