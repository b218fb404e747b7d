// Messages written as templates with named places ("the lock file {path} cannot be opened"), in Japanese and
// English alike, so that each language orders its words its own way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kvx::platform {

// Puts `value` in every place named `field` ("{path}") of `text`; a value holding the name is not read again.
inline void FillField(std::string& text, std::string_view field, const std::string& value) {
    for (std::size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + value.size()))
        text.replace(at, field.size(), value);
}

}  // namespace kvx::platform
