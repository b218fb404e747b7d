// Fuzz target: arbitrary bytes from a telnet peer through the link's receive path: telnet commands (IAC), the
// option answers and echo negotiation, the login prompt detection, the echo of a pending command, and the byte
// matching, in bursts of any size. Nothing may read or write out of bounds, and the state must stay sane.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "link/link.h"

namespace kvx::link {

struct TelnetFuzzAccess {
    // Byte 0: pending command or login detection; byte 1: the telnet code; byte 2: burst size. The rest are
    // the bytes received.
    static void run(const std::uint8_t* data, std::size_t size) {
        // One link for every input (its buffers are large), set back to a fresh connection's state each time.
        static Link link;
        {
            std::lock_guard lock(link.mutex_);
            link.telnetBuffer_.allocate();
            link.telnetBuffer_.clear();
            link.telnetConnected_ = true;  // answers are made (and dropped: there is no socket)
            link.telnetLost_ = false;
            link.telnetScanner_ = TelnetScanner();
            link.echoState_ = 0;
            link.loginResult_ = kLoginUndecided;
            link.loginPromptSeen_ = false;
            link.loginRequested_ = false;
            link.draining_ = false;
            link.done_ = false;
            link.telnetCommandPending_ = (data[0] & 1) != 0;
            link.echo_ = (data[0] & 2) ? "getdata 1\r\n" : "";
            link.echoSeen_ = false;
            link.pendingCode_ = data[1] & 0x0F;
            link.linkState_ = kStateWaiting;
        }
        const std::size_t burst = 1 + data[2];
        const char* bytes = reinterpret_cast<const char*>(data + 3);
        std::size_t left = size - 3;
        while (left > 0) {
            const std::size_t n = left < burst ? left : burst;
            link.onTelnetBytes(bytes, n);
            bytes += n;
            left -= n;
        }
        std::lock_guard lock(link.mutex_);
        if (link.echoState_ < 0 || link.echoState_ > 3) std::abort();
        if (link.telnetBuffer_.count() < 0 ||
            static_cast<std::size_t>(link.telnetBuffer_.count()) > ReceiveBuffer::kCapacity)
            std::abort();
    }
};

}  // namespace kvx::link

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    kvx::link::TelnetFuzzAccess::run(data, size);
    return 0;
}
