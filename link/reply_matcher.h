// The byte matching that decides an exchange while its reply arrives.
//
// Called after each byte stored in a transport's ReceiveBuffer while a command is pending. It looks only at
// the patterns that could end at the new byte and remembers what it saw in the buffer's Seen flags, so a
// reply costs time linear in its length. The rules:
// - serial: "ERROR!" (any case) at the start of a line fails the reply at once (state 99);
// - the terminator of the pending code sets the state to 0 (a late terminator also overrides a time-out 9);
// - once the state is 0 or 99, the CP932 error word at the start of a line makes it 99, and the wait is done.
// An error word elsewhere (inside an item's text, inside the echoed command) is data, not a refusal.
#pragma once

#include "link/expect_code.h"
#include "link/receive_buffer.h"

namespace kvx::link {

// Updates linkState for the byte just stored; true when the waiting side is to be woken.
bool MatchReplyByte(Transport transport, unsigned pendingCode, ReceiveBuffer& buffer, int& linkState);

}  // namespace kvx::link
