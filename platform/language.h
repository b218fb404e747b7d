// The language of a line the programs show: Japanese in their windows, English on a terminal (kvxctl).
#pragma once

namespace kvx::platform {

enum class Language { Japanese, English };

}  // namespace kvx::platform
