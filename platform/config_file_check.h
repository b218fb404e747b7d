// Why a configuration file leaves a program unable to reach the device, in one line that names the file.
//
// A missing key reads as 0 or the empty text, so a file that gives no usable value at all leaves a program
// with settings that connect nowhere (RETRY 0 makes no attempt). The programs keep that behaviour but say
// why, in a line that goes under their message, into the debug pane and onto stderr: in Japanese in the
// windows, in English on kvxctl's stderr (`language`).
//
//   UnusableConfigLine: the file gives no value in any of the program's sections. It says which of these:
//     "savedat.ini: not found (<path>); ..."               nothing at the path
//     "savedat.ini: cannot be read (<path>: <cause>); ..."  a directory, a device, a file one may not read
//     "savedat.ini: empty file (<path>); ..."              no bytes, or only blanks and line breaks
//     "savedat.ini: not a text file (<path>); ..."         control bytes (NUL and the like) in it
//   each ending with what it lacks: "it gives no [MODE] values, so every setting reads as 0 or empty"; and
//     "savedat.ini: no [MODE] values (<path>), so ..."     text, but none of the sections has a key
//   nullopt when one of the sections has a key. In Japanese: "savedat.ini が見つかりません（<path>）。[MODE]
//   の値がないため、すべての設定が 0 または空になります。" and so on.
//
//   NoAttemptLine: "savedat.ini: RETRY is 0, so no attempt is made; set RETRY=1 or more" (the value as read),
//   or, for a RETRY whose text is not a number ("three" reads as 0), "savedat.ini: RETRY=three is not a
//   number, so it reads as 0 and no attempt is made; set RETRY=1 or more". A count that a command-line option
//   gave in place of the file's key (kvxctl's --retry) is named as that option's:
//   "--retry 0: no attempt is made; give --retry 1 or more".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/language.h"

namespace kvx::platform {

std::optional<std::string> UnusableConfigLine(const std::filesystem::path& path,
                                              const std::vector<std::string_view>& sections,
                                              Language language = Language::English);

// `retryText`: the key's text as written (empty when missing); `retry`: the value read from it, or the value
// of the command-line option `option` when one gave it (then the file is not named).
std::string NoAttemptLine(const std::filesystem::path& path, int retry, std::string_view retryText = {},
                          Language language = Language::English, std::string_view option = {});

// `message` with `line` below it ("\r\n" between them); the message alone when the line is empty.
std::string WithCauseLine(std::string message, std::string_view line);

}  // namespace kvx::platform
