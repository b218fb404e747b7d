#include "settings/engine/device_exchange.h"

#include "link/link.h"

namespace kvx::settings {

int LinkExchange::send(std::string_view command, unsigned timeoutMs, unsigned expectCode) {
    return link_.SendCommand(command, timeoutMs, expectCode);
}

std::string_view LinkExchange::reply() const { return link_.reply(); }

}  // namespace kvx::settings
