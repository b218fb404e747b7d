// Maintenance commands of the main dialog's menu that talk to the device: the administrator password and the
// initialisation. (The clock is device_clock.h, the version information version_info.h.)
//
// Administrator password: AdministratorArea() is an area table like the others: "show router\r" (3000 ms)
// with "admin_password:" into the main part, and "administrator password %s\r" when the password differs. The
// dialog checks its three edits with PasswordChangeMessage, puts the new password into workRecord and stores
// the area with StoreToDevice (an empty new password is sent with an empty argument).
//
// Initialisation: "restart all\r" (choice 0, factory settings) or "restart part\r" (any other choice, also
// none: everything but the connection settings), one attempt, 3000 ms; the device restarts, so the result is
// only reported.
//
// Adding an area needs nothing here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings/engine/area_table.h"
#include "settings/engine/device_exchange.h"

namespace kvx::settings {

const AreaTable& AdministratorArea();

// Checks the password dialog's edits (UTF-8 as typed) against the current password (device bytes): the old
// password must equal it exactly ("古いパスワードの入力に間違いがあります。"), the new one must equal the
// re-entry ("新しいパスワードの入力に間違いがあります。"); a text that cannot be sent counts as wrong. On
// success the message is empty and newPassword holds the device bytes of the new password.
std::string PasswordChangeMessage(std::string_view oldText, std::string_view newText,
                                  std::string_view reentry, std::string_view currentPassword,
                                  std::string& newPassword);

// "restart all\r" for choice 0, "restart part\r" otherwise.
std::string_view InitialiseCommand(int choice);

// Sends the initialise command; the link's result.
int SendInitialise(DeviceExchange& exchange, int choice);

}  // namespace kvx::settings
