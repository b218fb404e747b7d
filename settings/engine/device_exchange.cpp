#include "settings/engine/device_exchange.h"

#include "link/link.h"

namespace kvx::settings {

// The reply starts at the command's own echo: an answer that outlived an earlier command's attempts, or a
// stray prompt, is never taken as this command's reply.
int LinkExchange::send(std::string_view command, unsigned timeoutMs, unsigned expectCode) {
    return link_.SendEchoedCommand(command, timeoutMs, expectCode);
}

std::string_view LinkExchange::reply() const { return link_.reply(); }

}  // namespace kvx::settings
