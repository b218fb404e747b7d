/*
 * Works out why a serial port open failed and puts it in words. DiagnosePortOpen sorts the errno
 * into a PortProblem, then looks up only what that problem's message needs: the device's group for
 * a permission error and the lock holder for a port in use. DiagnoseHeldLock and
 * DiagnoseLockRefusal build the same record for device locks that were held or refused.
 * DescribePortFailure turns any of the three into one line in the chosen language, and hands lock
 * refusals to DescribeLockRefusal.
 */
#include "platform/port_open_failure.h"

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/lock_holder.h"
#include "platform/message_template.h"

namespace kvx::platform {

namespace {

PortProblem Classify(int error, bool lockHeld) {
    // A lock found held settles the case whatever error came with it. EWOULDBLOCK is what a
    // non-blocking flock reports when another descriptor has the lock.
    if (lockHeld) return PortProblem::InUse;
    switch (error) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
            return PortProblem::NoDevice;
        case EACCES:
        case EPERM:
            return PortProblem::PermissionDenied;
        case EBUSY:
        case EWOULDBLOCK:
            return PortProblem::InUse;
        case ENOTTY:
        case EINVAL:
            return PortProblem::NotSerial;
        default:
            return PortProblem::Other;
    }
}

std::string OwningGroup(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to the device reports the group of the device node
    // itself. With no group entry the name is empty and no advice is added.
    if (::stat(path.c_str(), &st) != 0) return {};
    std::array<char, 4096> buffer{};
    group entry{};
    group* found = nullptr;
    if (::getgrgid_r(st.st_gid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
    return found->gr_name;
}

// The process id in a UUCP lock file for the device ("LCK..ttyUSB0" in /run/lock or /var/lock), written as
// ASCII digits (or, by old programs, as a binary int).
long UucpHolder(const std::string& path) {
    std::error_code ignored;
    // UUCP lock files are named after the real device, so a symbolic link to /dev/ttyUSB0 resolves
    // to the name ttyUSB0. When resolving fails, the name is empty and no lock file is looked for.
    const std::string name = std::filesystem::canonical(path, ignored).filename().string();
    if (name.empty()) return 0;
    for (const char* folder : {"/run/lock/", "/var/lock/"}) {
        std::ifstream file(std::string(folder) + "LCK.." + name, std::ios::binary);
        if (!file) continue;
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        long pid = 0;
        // Content of exactly the size of an int, with no digit, blank or newline in it, reads as a
        // binary pid. Anything else, such as "      4242\n", is parsed as text, and text without a
        // number leaves 0.
        if (bytes.size() == sizeof(int) && bytes.find_first_of("0123456789 \n") == std::string::npos) {
            int binary = 0;
            std::memcpy(&binary, bytes.data(), sizeof binary);
            pid = binary;
        } else {
            std::istringstream(bytes) >> pid;
        }
        // kill with signal 0 only checks that the process exists. A lock left by a dead process
        // (ESRCH) is passed over, while EPERM means the process lives under another user and still
        // counts.
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0) return pid;
        if (pid > 0 && errno == EPERM) return pid;
    }
    return 0;
}

struct Wording {
    PortProblem problem;
    const char* japanese;
    const char* english;
};

// {port}, {path}, {group}, {holder}, {error} are filled in; the "holder" lines are used when a lock names one,
// the "group" lines when the owning group is known.
constexpr std::array<Wording, 6> kWordings = {{
    {PortProblem::NothingBehindName, "{port} に割り当てられたシリアルポートがありません（アダプタが接続されていません）",
     "{port}: no serial device is present for this name (is the adapter plugged in?)"},
    {PortProblem::NoDevice, "{path}: デバイスがありません（アダプタが外れているか、名前が違います）",
     "{path}: no such device (the adapter is unplugged or the name is wrong)"},
    {PortProblem::PermissionDenied, "{path}: アクセス権がありません",
     "{path}: permission denied"},
    {PortProblem::InUse, "{path}: 他のプログラムが使用中です", "{path}: in use by another program"},
    {PortProblem::NotSerial, "{path}: シリアルポートではありません", "{path}: not a serial port"},
    {PortProblem::Other, "{path}: {error}", "{path}: {error}"},
}};

constexpr const char* kGroupJa =
    "（グループ {group} のデバイスです。sudo usermod -aG {group} $USER で参加し、ログインし直してください）";
constexpr const char* kGroupEn =
    " (the device belongs to group {group}: join it with 'sudo usermod -aG {group} $USER', then log in again)";
constexpr const char* kHolderJa = "（{holder}）";
constexpr const char* kHolderEn = " ({holder})";

}  // namespace

PortOpenFailure DiagnosePortOpen(const std::string& portName, const std::string& path, int error, bool lockHeld) {
    PortOpenFailure failure;
    failure.portName = portName;
    failure.path = path;
    failure.error = error;
    // A name that maps to no device skips classification and every lookup.
    if (path.empty()) {
        failure.problem = PortProblem::NothingBehindName;
        return failure;
    }
    failure.problem = Classify(error, lockHeld);
    if (failure.problem == PortProblem::PermissionDenied) failure.group = OwningGroup(path);
    if (failure.problem == PortProblem::InUse) {
        failure.holderPid = FlockHolder(path);
        // The flock that these programs take is asked first. A UUCP lock file is the fallback for
        // programs that take no flock.
        if (failure.holderPid == 0) failure.holderPid = UucpHolder(path);
        if (failure.holderPid != 0) failure.holderName = ProcessName(failure.holderPid);
        // This is called even for pid 0, where ProcessUser returns empty, so holderUser stays
        // empty when no holder was found.
        failure.holderUser = ProcessUser(failure.holderPid);
    }
    return failure;
}

PortOpenFailure DiagnoseHeldLock(const std::string& name, const std::filesystem::path& lockFile) {
    PortOpenFailure failure;
    failure.problem = PortProblem::InUse;
    failure.portName = name;
    // The name also serves as the path, as a held device lock has no device path of its own.
    failure.path = name;
    failure.holderPid = FlockHolder(lockFile);
    if (failure.holderPid != 0) failure.holderName = ProcessName(failure.holderPid);
    failure.holderUser = ProcessUser(failure.holderPid);
    return failure;
}

PortOpenFailure DiagnoseLockRefusal(const std::string& name, const LockRefusal& refusal) {
    PortOpenFailure failure;
    failure.problem = PortProblem::LockRefused;
    failure.portName = name;
    failure.path = name;
    failure.lockRefusal = refusal;
    return failure;
}

std::string DescribePortFailure(const PortOpenFailure& failure, Language language) {
    const bool japanese = language == Language::Japanese;
    if (failure.problem == PortProblem::LockRefused)
        return failure.path + (japanese ? "：" : ": ") + DescribeLockRefusal(failure.lockRefusal, language);
    for (const Wording& wording : kWordings) {
        if (wording.problem != failure.problem) continue;
        std::string text = japanese ? wording.japanese : wording.english;
        // root owns the device nodes of ports nobody may use; joining root is no advice.
        if (failure.problem == PortProblem::PermissionDenied && !failure.group.empty() && failure.group != "root")
            text += japanese ? kGroupJa : kGroupEn;
        if (failure.problem == PortProblem::InUse && failure.holderPid != 0) text += japanese ? kHolderJa : kHolderEn;
        // The holder text is built every time but reaches the line only where the holder part was
        // appended. With the name "term", pid 4242 and the running user, it reads " (term, process
        // 4242)".
        std::string holder = failure.holderName.empty() ? std::string() : failure.holderName + (japanese ? "、" : ", ");
        holder += (japanese ? "PID " : "process ") + std::to_string(failure.holderPid);
        if (!failure.holderUser.empty() && failure.holderUser != CurrentUser())
            holder += (japanese ? "、ユーザー " : ", user ") + failure.holderUser;
        FillField(text, "{port}", failure.portName);
        FillField(text, "{path}", failure.path);
        FillField(text, "{group}", failure.group);
        FillField(text, "{holder}", holder);
        FillField(text, "{error}", std::strerror(failure.error));
        return text;
    }
    return {};
}

}  // namespace kvx::platform
