/*
 * Holds the administrator password's load/store table, checks the inputs of a password change, and
 * sends the initialise command. The password is read from "show router" with a short timeout. It
 * is stored with one "administrator password" command.
 */
#include "settings/areas/maintenance_commands.h"

#include "link/expect_code.h"
#include "settings/areas/record_parts.h"
#include "settings/engine/text_input.h"

namespace kvx::settings {

namespace {

Field AdminPassword() {
    // Names the field "adminPassword" and reaches it through the record's main part.
    return MemberField("adminPassword", &SettingsRecord::main, &MainPart::adminPassword);
}

AreaTable BuildAdministratorArea() {
    LoadStep step{"show router\r", {Read("admin_password:", AdminPassword())}, kShortTimeoutMs};
    return {"administrator",
            RecordPart::kMain,
            {step},
            {Command("administrator password %s\r", {AdminPassword()})}};
}

}  // namespace

const AreaTable& AdministratorArea() {
    static const AreaTable table = BuildAdministratorArea();
    return table;
}

std::string PasswordChangeMessage(std::string_view oldText, std::string_view newText,
                                  std::string_view reentry, std::string_view currentPassword,
                                  std::string& newPassword) {
    // Returns an empty string on success and writes newPassword only then. Otherwise it returns
    // the message for the first input that fails.
    const std::optional<std::string> oldPassword = DeviceTextFromInput(oldText);
    if (!oldPassword || *oldPassword != currentPassword) return "古いパスワードの入力に間違いがあります。";
    const std::optional<std::string> typed = DeviceTextFromInput(newText);
    // The new text is checked by converting it, but it is compared raw against the re-entry.
    if (!typed || newText != reentry) return "新しいパスワードの入力に間違いがあります。";
    newPassword = *typed;
    return {};
}

// Choice 0 restarts all; any other value restarts part.
std::string_view InitialiseCommand(int choice) { return choice == 0 ? "restart all\r" : "restart part\r"; }

int SendInitialise(DeviceExchange& exchange, int choice) {
    // Waits for the prompt and makes a single attempt, then returns what send returns.
    return exchange.send(InitialiseCommand(choice), kShortTimeoutMs,
                         link::kExpectPrompt | link::kSingleAttempt);
}

}  // namespace kvx::settings
