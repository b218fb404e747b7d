// The byte matching that decides an exchange while its reply arrives.
//
// Called after each byte stored in a transport's ReceiveBuffer while a command is pending. It looks only at
// the patterns that could end at the new byte and remembers what it saw in the buffer's Seen flags, so a
// reply costs time linear in its length. The rules:
// - serial: "ERROR!" (any case) fails the reply at once (state 99);
// - the terminator of the pending code sets the state to 0 (a late terminator also overrides a time-out 9);
// - once the state is 0 or 99, the CP932 error word makes it 99, and the wait is done.
// Where an error word counts depends on what the reply holds (ErrorWordRule): in the reply of a show or
// getdata command only at the start of a line, since the same letters inside an item's text are data; in the
// answer to any other command (a set, a commit) anywhere, since that answer holds nothing but the outcome and
// a device may put its refusal behind other text ("% エラー: ..."). The echoed command line never counts: the
// matching starts behind it.
#pragma once

#include "link/expect_code.h"
#include "link/receive_buffer.h"

namespace kvx::link {

// Updates linkState for the byte just stored; true when the waiting side is to be woken.
enum class ErrorWordRule { LineStart, Anywhere };

bool MatchReplyByte(Transport transport, unsigned pendingCode, ErrorWordRule rule, ReceiveBuffer& buffer,
                    int& linkState);

}  // namespace kvx::link
