// Text typed by the user becomes device bytes only when it is safe in one command line.
#include "settings/engine/text_input.h"

#include <gtest/gtest.h>

namespace kvx::settings {
namespace {

using namespace std::string_view_literals;

TEST(DeviceTextFromInput, EncodesJapaneseAndAscii) {
    EXPECT_EQ(DeviceTextFromInput("Router-1 x"), "Router-1 x");
    EXPECT_EQ(DeviceTextFromInput("ルータ"), "\x83\x8B\x81\x5B\x83\x5E");
    EXPECT_EQ(DeviceTextFromInput(""), "");
}

TEST(DeviceTextFromInput, RefusesControlCharactersAndWhatCp932CannotHold) {
    for (const std::string_view bad :
         {"name\rrouter name evil"sv, "a\nb"sv, "a\r\n"sv, "tab\there"sv, "nul\0x"sv, "del\x7F"sv,
          "c1\u0085"sv, "emoji\U0001F600"sv, "\xC3"sv}) {
        SCOPED_TRACE(testing::PrintToString(bad));
        EXPECT_EQ(DeviceTextFromInput(bad), std::nullopt);
    }
}

TEST(DisplayTextFromDevice, DecodesAndMarksInvalidBytes) {
    EXPECT_EQ(DisplayTextFromDevice("\x83\x8B\x81\x5B\x83\x5E"), "ルータ");
    EXPECT_EQ(DisplayTextFromDevice("A\x83"), "A\uFFFD");
}

}  // namespace
}  // namespace kvx::settings
