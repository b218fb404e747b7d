// The process-wide device link. Each program owns exactly one link for its whole run; these free functions
// are the names the programs use, each forwarding to that one Link object.
#pragma once

#include <string_view>

#include "link/link.h"

namespace kvx::link {

Link& ProcessLink();

int SendCommand(std::string_view command, unsigned timeoutMs, unsigned expectCode);
int SerialCommand(std::string_view command, unsigned timeoutMs, unsigned code);
int TelnetCommand(std::string_view command, unsigned timeoutMs, unsigned code);
int SerialSendWait(std::string_view command, unsigned timeoutMs, unsigned code);
int TelnetSendWait(std::string_view command, unsigned timeoutMs, unsigned code);
// The reply of the last exchange, up to its NUL.
std::string_view ReplyBuffer();
int SerialOpen(std::string_view portName);
int SerialWrite(std::string_view data);
int SerialClose();
int TelnetConnect(std::string_view address);
int TelnetSend(std::string_view data);
int TelnetClose();
int WaitForLogin(std::string_view address);

}  // namespace kvx::link
