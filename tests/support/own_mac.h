// A MAC address of the test process's own, for a simulated device whose identity a test names (kvx-sim
// --mac): locally administered and made of the process id, so that tests running side by side never share a
// device identity, and never meet a simulator's own default (00:80:6d:...).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

namespace kvx::testing {

// Written with `separator` between the bytes: ':' as the simulator takes it, '-' as the identity lock names
// it.
inline std::string OwnMac(char separator) {
    const unsigned pid = static_cast<unsigned>(::getpid());
    char mac[32];
    std::snprintf(mac, sizeof mac, "02%c00%c00%c%02x%c%02x%c%02x", separator, separator, separator,
                  (pid >> 16) & 0xFFu, separator, (pid >> 8) & 0xFFu, separator, pid & 0xFFu);
    return mac;
}

}  // namespace kvx::testing
