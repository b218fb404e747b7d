// The fault matrix: kvxctl save and restore against kvx-sim with each fault the simulator can inject, over
// both transports, and for every run the same four checks: the exit code, the message, the archive's bytes
// (the old archive untouched unless the save succeeded) and the commands the device received (every putdata
// in order before "savedata restart"; after a failed putdata no commit, only the "savedata cancel" that takes
// the items back). A success is never
// reported over a wrong archive or a device that was not told everything.
//
// Each run prints one row ("matrix row | transport direction fault | exit N ...") so that the matrix can be
// read from the test log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/backup/backup_test_support.h"
#include "tests/cli/kvxctl_process.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/sim_device.h"

namespace kvx::cli::testing {
namespace {

using backup::testing::ArchiveOf;
using backup::testing::Escaped;
using backup::testing::SampleItems;
using backup::testing::SaveInfo;
using backup::testing::TitleOf;
using platform::testing::fileBytes;
using kvx::testing::Via;
using Lines = std::vector<std::string>;

enum class Direction { Save, Restore };

const std::vector<int> kCounts = {2, 1};  // a small configuration: three items in two groups
const std::string kOldArchive = "the archive of an earlier save\r\n";

struct Outcome {
    int exitCode;
    const char* message;  // a text stderr holds
};

const Outcome kSaved{0, "正常に退避しました"};
const Outcome kSaveFailed{1, "退避に失敗しました"};
const Outcome kRestored{0, "正常に復元しました"};
const Outcome kRestoreFailed{1, "復元に失敗しました"};
const Outcome kNoConnection{2, "kvxctl: "};

// One run: a fresh device with the fault, kvxctl in a fresh directory, then the four checks.
class MatrixRun {
  public:
    MatrixRun(Via via, Direction direction, const std::vector<std::string>& simArgs,
              std::vector<std::string> kvxctlArgs)
        : direction_(direction), device_(dir_.path(), via, matrixSpec(), deviceItems(), simArgs) {
        dir_.write("kvxdata.sav", direction == Direction::Save ? kOldArchive : ArchiveOf(title(), restoredItems()));

        std::vector<std::string> run{"--settle", "0", direction == Direction::Save ? "save" : "restore"};
        run.insert(run.end(), kvxctlArgs.begin(), kvxctlArgs.end());
        run.push_back("kvxdata.sav");
        result_ = RunKvxctl(dir_.path(), run);
        device_.sim().stop();
    }

    static SaveInfo matrixSpec() {
        SaveInfo saveInfo;
        saveInfo.retry = 2;
        saveInfo.counts = kCounts;
        return saveInfo;
    }
    static backup::ItemTable deviceItems() { return SampleItems(kCounts, 0); }
    static backup::ItemTable restoredItems() { return SampleItems(kCounts, 1); }
    std::string title() const { return TitleOf(device_.saveInfo()); }
    const KvxctlRun& result() const { return result_; }
    Lines received() const { return device_.sim().receivedCommands(); }

    // The four checks against the expected outcome.
    void check(const Outcome& expected, const std::string& label) const {
        SCOPED_TRACE(label);
        std::printf("matrix row | %s | exit %d (expected %d) | %s\n", label.c_str(), result_.exitCode,
                    expected.exitCode, expected.message);
        EXPECT_EQ(result_.exitCode, expected.exitCode) << result_.err;
        EXPECT_NE(result_.err.find(expected.message), std::string::npos) << result_.err;
        const std::string archive = fileBytes(dir_.path() / "kvxdata.sav");
        const Lines putdata = commands("putdata"), savedata = commands("savedata");
        if (direction_ == Direction::Save) {
            EXPECT_EQ(archive, result_.exitCode == 0 ? ArchiveOf(title(), deviceItems()) : kOldArchive);
            EXPECT_TRUE(putdata.empty() && savedata.empty());
            return;
        }
        EXPECT_EQ(archive, ArchiveOf(title(), restoredItems()));  // a restore never writes its file
        const Lines all = received();
        const auto restart = std::find(all.begin(), all.end(), "savedata restart\\r");
        if (result_.exitCode == 0) {
            // Every item went, in order, and then the restart.
            EXPECT_EQ(putdata, everyPutdata());
            EXPECT_EQ(savedata, Lines{"savedata restart\\r"});
        } else if (restart != all.end()) {
            // The device refused the restart itself: every putdata was answered before it.
            EXPECT_EQ(putdata, everyPutdata());
        }
        // No commit ever follows a putdata that was not answered: when the last putdata sent was not the last
        // item, or it was sent twice and failed, nothing was stored, and what went out is taken back.
        // (A device that hung up never receives that take-back.)
        if (result_.exitCode != 0 && restart == all.end()) {
            EXPECT_LE(savedata.size(), putdata.empty() ? 0u : 1u);
            EXPECT_TRUE(savedata.empty() || savedata.front() == "savedata cancel\\r") << savedata.front();
        }
        // A refused restart takes the items back too, and is never sent again.
        if (result_.exitCode != 0 && restart != all.end()) {
            EXPECT_EQ(savedata, (Lines{"savedata restart\\r", "savedata cancel\\r"}));
        }
    }

  private:
    Lines commands(const std::string& prefix) const { return device_.commandsStartingWith({prefix}); }
    static Lines everyPutdata() {
        Lines expected;
        const backup::ItemTable items = restoredItems();
        for (std::size_t g = 0; g < items.groups.size(); ++g)
            for (std::size_t i = 0; i < items.groups[g].size(); ++i)
                expected.push_back(Escaped("putdata " + std::to_string(g + 1) + " " + std::to_string(i + 1) + " " +
                                           items.groups[g][i] + "\r"));
        return expected;
    }

    Direction direction_;
    platform::testing::TempDir dir_;
    kvx::testing::SimDevice device_;
    KvxctlRun result_;
};

std::string Name(Via via, Direction direction) {
    return std::string(via == Via::Serial ? "serial" : "lan") + (direction == Direction::Save ? " save" : " restore");
}

// Faults on one command (or on every byte), with the outcome each must give.
struct Fault {
    const char* name;
    Direction direction;
    std::vector<std::string> simArgs;
    std::vector<std::string> kvxctlArgs;
    Outcome outcome;
};

const Fault kFaults[] = {
    {"none", Direction::Save, {}, {}, kSaved},
    {"none", Direction::Restore, {}, {}, kRestored},
    {"silence on getdata 2", Direction::Save, {"--silent", "getdata 2"}, {"--timeout", "500"}, kSaveFailed},
    {"silence on putdata 1 2", Direction::Restore, {"--silent", "putdata 1 2"}, {"--timeout", "500"}, kRestoreFailed},
    {"silence on savedata restart", Direction::Restore, {"--silent", "savedata"}, {}, kRestored},
    {"error word on getdata 1", Direction::Save, {"--error", "getdata 1"}, {}, kSaveFailed},
    {"error word without prompt on getdata 2", Direction::Save, {"--error-only", "getdata 2"}, {"--timeout", "500"},
     kSaveFailed},
    {"error word on putdata 2 1", Direction::Restore, {"--error", "putdata 2 1"}, {}, kRestoreFailed},
    {"error word on savedata restart", Direction::Restore, {"--error", "savedata"}, {}, kRestoreFailed},
    {"no prompt on getdata 1", Direction::Save, {"--no-prompt", "getdata 1"}, {"--timeout", "500"}, kSaveFailed},
    {"oversize on getdata 2", Direction::Save, {"--oversize", "getdata 2"}, {}, kSaveFailed},
    {"oversize on putdata 1 1", Direction::Restore, {"--oversize", "putdata 1 1"}, {}, kRestoreFailed},
    {"slow bytes", Direction::Save, {"--byte-delay-us", "2000"}, {}, kSaved},
    {"slow bytes", Direction::Restore, {"--byte-delay-us", "2000"}, {}, kRestored},
    // 2 ms a byte: no answer of this configuration fits 40 ms, and a timed-out answer keeps arriving.
    {"slow bytes past the time-out", Direction::Save, {"--byte-delay-us", "2000"}, {"--timeout", "40"}, kSaveFailed},
    {"slow bytes past the time-out", Direction::Restore, {"--byte-delay-us", "2000"}, {"--timeout", "40"},
     kRestoreFailed},
    {"tight getdata layout", Direction::Save, {"--getdata-layout", "tight"}, {}, kSaved},
    // A console that echoes the CR it got and starts each answer with CR LF.
    {"echo ending in CR", Direction::Save, {"--echo", "cr"}, {}, kSaved},
    {"echo ending in CR", Direction::Restore, {"--echo", "cr"}, {}, kRestored},
    {"stray prompt before getdata 2", Direction::Save, {"--stray-prompt", "getdata 2"}, {}, kSaved},
    {"stray prompt before putdata 1 2", Direction::Restore, {"--stray-prompt", "putdata 1 2"}, {}, kRestored},
    {"getdata 1 answered twice", Direction::Save, {"--duplicate", "getdata 1"}, {}, kSaved},
    {"putdata 2 1 answered twice", Direction::Restore, {"--duplicate", "putdata 2 1"}, {}, kRestored},
    {"CR-only getdata lines", Direction::Save, {"--getdata-layout", "cr"}, {}, kSaveFailed},
};

class FaultMatrixTest : public ::testing::TestWithParam<std::tuple<Via, Fault>> {};

TEST_P(FaultMatrixTest, ReportsSuccessOnlyForAFaithfulArchiveAndDevice) {
    const auto& [via, fault] = GetParam();
    const MatrixRun run(via, fault.direction, fault.simArgs, fault.kvxctlArgs);
    run.check(fault.outcome, Name(via, fault.direction) + " " + fault.name);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultMatrixTest,
                         ::testing::Combine(::testing::Values(Via::Serial, Via::Lan), ::testing::ValuesIn(kFaults)),
                         [](const auto& info) {
                             std::string name = std::string(kvx::testing::TransportName(std::get<0>(info.param))) +
                                                (std::get<1>(info.param).direction == Direction::Save ? "Save" : "Restore") +
                                                std::get<1>(info.param).name;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name + "_" + std::to_string(info.index);
                         });

// The device hangs up as the Nth line arrives, for every N from the first connection step to the last line of a
// clean run. Up to the last connection step the connection fails (exit 2); from there on the transfer fails
// (exit 1), except that a save whose "exit" is cut still saved, and a restore whose "savedata restart" is cut
// counts the device as restarting.
class DropAfterTest : public ::testing::TestWithParam<std::tuple<Via, Direction>> {};

TEST_P(DropAfterTest, EveryLineOfACleanRun) {
    const auto& [via, direction] = GetParam();
    // The lines (commands ending in CR) of a clean run, as the device counts them.
    Lines lines;
    {
        const MatrixRun clean(via, direction, {}, {});
        ASSERT_EQ(clean.result().exitCode, 0) << clean.result().err;
        for (const auto& command : clean.received())
            if (command.find("\\r") != std::string::npos) lines.push_back(command);
    }
    // The connection is set up by the lines up to "ATT1" (serial) or the administrator's password (LAN), and
    // the "show version" that tells the device's identity.
    const auto firstTransfer = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("getdata") || line.starts_with("putdata") || line.starts_with("savedata");
    });
    ASSERT_NE(firstTransfer, lines.end());
    std::size_t lastConnectionLine = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == "ATT1\\r" || lines[i] == "show version\\r" ||
            (via == Via::Lan && i < static_cast<std::size_t>(firstTransfer - lines.begin())))
            lastConnectionLine = i + 1;

    for (std::size_t n = 1; n <= lines.size(); ++n) {
        const std::string& line = lines[n - 1];
        const MatrixRun run(via, direction, {"--drop-after", std::to_string(n)}, {"--timeout", "1000"});
        Outcome expected = direction == Direction::Save ? kSaveFailed : kRestoreFailed;
        if (n <= lastConnectionLine) expected = kNoConnection;
        else if (line.starts_with("exit")) expected = kSaved;
        else if (line.starts_with("savedata restart")) expected = kRestored;
        run.check(expected, Name(via, direction) + " drop at line " + std::to_string(n) + " (" + line + ")");
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, DropAfterTest,
                         ::testing::Combine(::testing::Values(Via::Serial, Via::Lan),
                                            ::testing::Values(Direction::Save, Direction::Restore)),
                         [](const auto& info) {
                             return std::string(kvx::testing::TransportName(std::get<0>(info.param))) +
                                    (std::get<1>(info.param) == Direction::Save ? "Save" : "Restore");
                         });

}  // namespace
}  // namespace kvx::cli::testing
