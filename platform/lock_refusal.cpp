/*
 * Turns a LockRefusal into one line for the user. DescribeLockRefusal finds the problem's wording
 * in a table, picks the language, and fills in the path, the permission bits, the owner's name,
 * the error text and the administrator's command from Fix. The command depends on the problem.
 * Folder problems get the install command that makes or resets the shared folder, and a lock file
 * problem gets a removal of whatever stands at its name.
 */
#include "platform/lock_refusal.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "platform/lock_holder.h"
#include "platform/message_template.h"

namespace kvx::platform {

namespace {

struct Wording {
    LockProblem problem;
    const char* japanese;
    const char* english;
};

// {path}, {mode}, {owner}, {error} and {fix} are filled in.
constexpr std::array<Wording, 7> kWordings = {{
    {LockProblem::FolderMissing,
     "ロックフォルダ {path} がなく、作成できません（{error}）。管理者が次のコマンドで作成してください：{fix}",
     "the lock folder {path} is missing and cannot be made ({error}); an administrator makes it with: {fix}"},
    {LockProblem::FolderNotFolder,
     "ロックフォルダ {path} がフォルダではありません（シンボリックリンクか別のファイルです）。管理者が次のコマンドで"
     "作り直してください：{fix}",
     "the lock folder {path} is not a folder (a symbolic link or another file stands there); an administrator "
     "sets it right with: {fix}"},
    {LockProblem::FolderNotShared,
     "ロックフォルダ {path} のアクセス権が {mode} です（全ユーザーが書き込めてスティッキービットのある 1777 が"
     "必要です）。管理者が次のコマンドで直してください：{fix}",
     "the lock folder {path} has mode {mode}, not 1777 (writable by every user, with the sticky bit); an "
     "administrator sets it right with: {fix}"},
    {LockProblem::FolderOwner,
     "ロックフォルダ {path} の所有者がユーザー {owner} です（他のユーザーのロックを消せるため、root "
     "か自分のものでなければなりません）。管理者が次のコマンドで直してください：{fix}",
     "the lock folder {path} belongs to user {owner}, who could remove other users' locks (it must belong to "
     "root or to you); an administrator sets it right with: {fix}"},
    {LockProblem::LockLink,
     "ロックファイル {path} がシンボリックリンクです。どのプログラムもその機器を使っていないときに、管理者が次の"
     "コマンドで削除してください：{fix}",
     "a symbolic link stands at the lock file {path} (lock files are never followed); when no program uses "
     "the device, an administrator removes it with: {fix}"},
    {LockProblem::LockNotFile,
     "ロックファイル {path} が通常のファイルではありません（フォルダ、デバイス、パイプ、別名のあるファイル）。"
     "どのプログラムもその機器を使っていないときに、管理者が次のコマンドで削除してください：{fix}",
     "the lock file {path} is not a plain file (a folder, a device, a pipe or a file with other names); when "
     "no program uses the device, an administrator removes it with: {fix}"},
    {LockProblem::LockUnopenable,
     "ロックファイル {path} を開けません（所有者 {owner}、アクセス権 {mode}：{error}）。どのプログラムもその機器を"
     "使っていないときに、管理者が次のコマンドで削除してください：{fix}",
     "the lock file {path} cannot be opened to lock it (owner {owner}, mode {mode}: {error}); when no program "
     "uses the device, an administrator removes it with: {fix}"},
}};

// The command that makes the folder as every program expects it, or gives an existing one that mode and owner
// (the same as the package's tmpfiles.d rule does at boot, and it holds without the package).
std::string FolderCommand(const std::filesystem::path& folder) {
    return "sudo install -d -m 1777 -o root -g root " + folder.string();
}

std::string Fix(const LockRefusal& refusal) {
    switch (refusal.problem) {
        case LockProblem::FolderMissing:
        case LockProblem::FolderNotShared:
        case LockProblem::FolderOwner:
            return FolderCommand(refusal.folder);
        case LockProblem::FolderNotFolder:
            // Whatever stands at the folder's name is removed first, and the folder is made only
            // when that removal succeeds (&&).
            return "sudo rm " + refusal.path.string() + " && " + FolderCommand(refusal.folder);
        case LockProblem::LockLink:
        case LockProblem::LockNotFile:
        case LockProblem::LockUnopenable:
            // -r lets the same command also remove a folder standing at a lock file's name.
            return "sudo rm -r " + refusal.path.string();
        // None, like any value the switch does not name, gives an empty command.
        case LockProblem::None:
            break;
    }
    return {};
}

}  // namespace

std::string DescribeLockRefusal(const LockRefusal& refusal, Language language) {
    // A linear search by problem. None has no wording, so for it the loop ends and the result is
    // empty.
    for (const Wording& wording : kWordings) {
        if (wording.problem != refusal.problem) continue;
        std::string text = language == Language::Japanese ? wording.japanese : wording.english;
        char mode[8];
        // Only the permission, set-id and sticky bits are shown, as four octal digits. A directory
        // of mode 041777 shows as "1777" and one of 040755 as "0755". Eight bytes hold the digits
        // and the NUL.
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(refusal.mode & 07777));
        // Every field is filled whether the wording uses it or not. FillField leaves the text
        // alone when a name is absent, so an unknown error of 0 or owner of 0 shows only where a
        // wording asks for it.
        FillField(text, "{path}", refusal.path.string());
        FillField(text, "{mode}", mode);
        FillField(text, "{owner}", UserName(refusal.owner));
        FillField(text, "{error}", std::strerror(refusal.error));
        FillField(text, "{fix}", Fix(refusal));
        return text;
    }
    return {};
}

}  // namespace kvx::platform
