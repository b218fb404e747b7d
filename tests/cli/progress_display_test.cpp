// ProgressDisplay: log lines when asked for, status texts always, a progress bar only on a terminal.
#include "cli/progress_display.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kvx::cli {
namespace {

void PlaySave(ProgressDisplay& display) {
    display.report(-1, "Version Up Proguram\r\n");
    display.setTotal(3);
    display.status("退避中．．．");
    display.report(0, "pop start\r\n");
    display.report(1, "data 1 read\r\n");
    display.report(2, "data 2 read\r\n");
    display.report(3, "end\r\n");
    display.finish();
}

TEST(ProgressDisplayTest, WritesPlainLinesWhenNotATerminal) {
    std::ostringstream out;
    ProgressDisplay display(out, false, true);
    PlaySave(display);
    EXPECT_EQ(out.str(), "Version Up Proguram\n退避中．．．\npop start\ndata 1 read\ndata 2 read\nend\n");
}

// Unless asked for, the log lines stay out; the status texts and, on a terminal, the bar remain.
TEST(ProgressDisplayTest, LeavesTheLogLinesOutUnlessAskedFor) {
    std::ostringstream plain;
    ProgressDisplay quiet(plain, false, false);
    PlaySave(quiet);
    EXPECT_EQ(plain.str(), "退避中．．．\n");

    std::ostringstream terminal;
    ProgressDisplay bar(terminal, true, false);
    PlaySave(bar);
    EXPECT_EQ(terminal.str().find("data 1 read"), std::string::npos) << terminal.str();
    EXPECT_NE(terminal.str().find("] 3/3\x1b[K\n"), std::string::npos) << terminal.str();
}

TEST(ProgressDisplayTest, RedrawsABarBelowTheLinesOnATerminal) {
    std::ostringstream out;
    ProgressDisplay display(out, true, true);
    PlaySave(display);
    const std::string text = out.str();
    // No bar before the transfer's first position; each log line clears the bar before it is written.
    EXPECT_EQ(text.find("Version Up Proguram\n"), 0u);
    EXPECT_NE(text.find("\r\x1b[Kdata 2 read\n\r[" + std::string(26, '#') + std::string(14, '.') + "] 2/3"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("] 3/3\x1b[K\n"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

}  // namespace
}  // namespace kvx::cli
