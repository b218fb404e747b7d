// Closing whichever transport the link uses (SerialClose, or TelnetClose over LAN).
#pragma once

#include "link/link.h"

namespace kvx::backup {

inline void CloseTransport(link::Link& link) {
    if (link.usesTelnet())
        link.TelnetClose();
    else
        link.SerialClose();
}

}  // namespace kvx::backup
