/*
 * Gives each process a single Link, built on the first call that reaches ProcessLink(). Each free
 * function passes its arguments unchanged to the matching Link method and returns its result. All
 * callers therefore share one connection state and one reply.
 */
#include "link/process_link.h"

namespace kvx::link {

Link& ProcessLink() {
    // C++ initialises a function-local static once, even under concurrent first calls, and
    // destroys it at program exit.
    static Link link;
    return link;
}

int SendCommand(std::string_view c, unsigned t, unsigned e) { return ProcessLink().SendCommand(c, t, e); }
int SerialCommand(std::string_view c, unsigned t, unsigned e) { return ProcessLink().SerialCommand(c, t, e); }
int TelnetCommand(std::string_view c, unsigned t, unsigned e) { return ProcessLink().TelnetCommand(c, t, e); }
int SerialSendWait(std::string_view c, unsigned t, unsigned e) { return ProcessLink().SerialSendWait(c, t, e); }
int TelnetSendWait(std::string_view c, unsigned t, unsigned e) { return ProcessLink().TelnetSendWait(c, t, e); }
std::string_view ReplyBuffer() { return ProcessLink().reply(); }
int SerialOpen(std::string_view p) { return ProcessLink().SerialOpen(p); }
int SerialWrite(std::string_view d) { return ProcessLink().SerialWrite(d); }
int SerialClose() { return ProcessLink().SerialClose(); }
int TelnetConnect(std::string_view a) { return ProcessLink().TelnetConnect(a); }
int TelnetSend(std::string_view d) { return ProcessLink().TelnetSend(d); }
int TelnetClose() { return ProcessLink().TelnetClose(); }
int WaitForLogin(std::string_view a) { return ProcessLink().WaitForLogin(a); }

}  // namespace kvx::link
