// SHA-256 (FIPS 180-4) of a byte string, as the lowercase hex digest that sha256sum prints; kvxctl reports
// it for an archive so that scripts can tell archives apart without reading them.
#pragma once

#include <string>
#include <string_view>

namespace kvx::platform {

std::string sha256Hex(std::string_view bytes);

}  // namespace kvx::platform
