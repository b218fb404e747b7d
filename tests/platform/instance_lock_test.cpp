// The single-instance lock, checked across real processes.
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/lock_holder.h"
#include "temp_dir.h"

namespace kvx::platform {
namespace {

constexpr const char* kName = "KVX-907_SAVE_MUTEX";

// Points XDG_RUNTIME_DIR at a fresh directory for the test (child processes inherit it), restoring it
// afterwards.
class InstanceLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) saved_ = old;
        ::setenv("XDG_RUNTIME_DIR", dir_.path().c_str(), 1);
    }
    void TearDown() override {
        if (saved_)
            ::setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

    // Exit status of a child process that tries to take the lock: 0 when it got it, 1 when not.
    static int otherProcessAcquires(const char* name) {
        const pid_t pid = ::fork();
        if (pid == 0) ::_exit(InstanceLock::acquire(name) ? 0 : 1);
        return waitForExit(pid);
    }

    static int waitForExit(pid_t pid) {
        int status = 0;
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    testing::TempDir dir_;
    std::optional<std::string> saved_;
};

TEST_F(InstanceLockTest, OneHolderAtATime) {
    std::optional<InstanceLock> lock = InstanceLock::acquire(kName);
    ASSERT_TRUE(lock);
    EXPECT_EQ(otherProcessAcquires(kName), 1);
    EXPECT_FALSE(InstanceLock::acquire(kName)) << "a second acquire in the same process fails too";
    EXPECT_EQ(otherProcessAcquires("KVX-907_UTY_MUTEX"), 0) << "other names are independent";

    lock.reset();
    EXPECT_EQ(otherProcessAcquires(kName), 0);
}

TEST_F(InstanceLockTest, EndOfTheHoldingProcessReleasesIt) {
    int ready[2];
    int finish[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(finish), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        // Holds the lock until the parent closes its end of `finish`, then ends without any clean-up.
        ::close(ready[0]);
        ::close(finish[1]);
        const std::optional<InstanceLock> held = InstanceLock::acquire(kName);
        const char got = held ? 'y' : 'n';
        char ignored;
        const bool ok = ::write(ready[1], &got, 1) == 1 && ::read(finish[0], &ignored, 1) == 0;
        ::_exit(ok ? 0 : 2);
    }
    ::close(ready[1]);
    ::close(finish[0]);
    char got = 0;
    ASSERT_EQ(::read(ready[0], &got, 1), 1);
    EXPECT_EQ(got, 'y');
    EXPECT_FALSE(InstanceLock::acquire(kName));

    ::close(finish[1]);
    EXPECT_EQ(waitForExit(holder), 0);
    ::close(ready[0]);
    EXPECT_TRUE(InstanceLock::acquire(kName));
}

TEST_F(InstanceLockTest, ProgramsStartedByTheHolderDoNotKeepIt) {
    std::optional<InstanceLock> lock = InstanceLock::acquire(kName);
    ASSERT_TRUE(lock);
    int hold[2];
    int execDone[2];  // close-on-exec: reads end of file once the child has started the program
    ASSERT_EQ(::pipe(hold), 0);
    ASSERT_EQ(::pipe2(execDone, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // A started program (standing in for a help browser) that lives until its input closes.
        ::dup2(hold[0], STDIN_FILENO);
        ::close(hold[0]);
        ::close(hold[1]);
        ::close(execDone[0]);
        ::execl("/bin/sh", "sh", "-c", "read line", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(execDone[1]);
    char ignored;
    ASSERT_EQ(::read(execDone[0], &ignored, 1), 0);
    ::close(execDone[0]);
    ::close(hold[0]);
    lock.reset();
    EXPECT_TRUE(InstanceLock::acquire(kName)) << "the started program must not hold the lock";
    ::close(hold[1]);
    EXPECT_EQ(waitForExit(child), 1) << "sh's read fails at end of input";
}

TEST_F(InstanceLockTest, MovedLockKeepsHoldingAndMoveAssignmentReleasesTheOld) {
    std::optional<InstanceLock> first = InstanceLock::acquire(kName);
    std::optional<InstanceLock> second = InstanceLock::acquire("OTHER_MUTEX");
    ASSERT_TRUE(first && second);

    InstanceLock moved(std::move(*first));
    first.reset();  // the moved-from object releases nothing
    EXPECT_EQ(otherProcessAcquires(kName), 1);

    *second = std::move(moved);  // drops OTHER_MUTEX, now holds kName
    EXPECT_EQ(otherProcessAcquires("OTHER_MUTEX"), 0);
    EXPECT_EQ(otherProcessAcquires(kName), 1);
}

TEST_F(InstanceLockTest, LockFileIsNamedAfterTheMutex) {
    EXPECT_EQ(InstanceLock::lockFilePath(kName), dir_.path() / "KVX-907_SAVE_MUTEX.lock");
    EXPECT_EQ(InstanceLock::lockFilePath("Local/x"), dir_.path() / "Local_x.lock");
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(InstanceLock::lockFilePath(kName),
              std::filesystem::path("/tmp") / ("KVX-907_SAVE_MUTEX." + std::to_string(::getuid()) + ".lock"));
}

// Where another user may make the name first (/tmp without XDG_RUNTIME_DIR): a symbolic link is never
// followed (its target is neither made nor locked) and another user's file is not taken for the lock.
TEST_F(InstanceLockTest, LinksAndOtherUsersFilesAreNotLocked) {
    const std::filesystem::path path = InstanceLock::lockFilePath(kName);
    const auto target = dir_.write("target", "theirs\n");
    std::filesystem::create_symlink(target, path);
    EXPECT_FALSE(InstanceLock::acquire(kName));
    std::filesystem::remove(path);
    std::filesystem::create_symlink(dir_.path() / "made-through-link", path);
    EXPECT_FALSE(InstanceLock::acquire(kName));
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "made-through-link"));
    EXPECT_EQ(FlockHolder(target), 0);
    std::filesystem::remove(path);

    dir_.write(path.filename().string(), "");
    ASSERT_EQ(::chown(path.c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)), 0);
    EXPECT_FALSE(InstanceLock::acquire(kName));
    EXPECT_EQ(FlockHolder(path), 0);
}

// A lock that removes its file lets go of it only while the name still leads to the file it locked: a file
// made at that name since (by a holder that came after a removal) stays.
TEST_F(InstanceLockTest, ALockRemovesItsOwnFileAndNoOther) {
    const std::filesystem::path path = dir_.path() / "device.lock";
    {
        std::optional<InstanceLock> lock = InstanceLock::adopt(::open(path.c_str(), O_RDWR | O_CREAT, 0666), path);
        ASSERT_TRUE(lock);
        EXPECT_EQ(FlockHolder(path), ::getpid());
        std::optional<InstanceLock> moved = std::move(lock);  // the file goes with the lock that holds it
    }
    EXPECT_FALSE(std::filesystem::exists(path));

    std::optional<InstanceLock> lock = InstanceLock::adopt(::open(path.c_str(), O_RDWR | O_CREAT, 0666), path);
    ASSERT_TRUE(lock);
    std::filesystem::remove(path);
    dir_.write("device.lock", "a newer holder's\n");
    lock.reset();
    EXPECT_EQ(testing::fileBytes(path), "a newer holder's\n");
}

}  // namespace
}  // namespace kvx::platform
