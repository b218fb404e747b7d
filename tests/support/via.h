// The two ways a tool reaches the device: the serial console (the simulator's pseudo-terminal) or telnet.
#pragma once

namespace kvx::testing {

enum class Via { Serial, Lan };

// "Serial" or "Lan", as test names spell the transport.
constexpr const char* TransportName(Via via) { return via == Via::Serial ? "Serial" : "Lan"; }

}  // namespace kvx::testing
