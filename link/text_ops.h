// Text operations with which every caller reads the device's replies.
//
// Replies are byte strings (ASCII commands and keys, CP932 values). "Ignoring case" always means ASCII case
// only: the folding table maps 'A'-'Z' to 'a'-'z' and leaves every other byte, including every byte of a
// CP932 double-byte character, as it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kvx::link {

// The folded form of one byte (ASCII upper case to lower case, all else unchanged).
unsigned char FoldCase(unsigned char byte);

// FindText modes.
enum FindMode : int {
    kFindAnywhere = 0,   // first occurrence anywhere, ignoring case
    kFindFirstWord = 1,  // the text's first space-delimited word equals the pattern, ignoring case
    kFindWhole = 2,      // the whole text equals the pattern, ignoring case
    // Any other mode value compares bytes exactly and then requires the whole text to equal the pattern
    // ignoring case, as mode 2 does.
};

// 1-based position of the first match of pattern in text under the given mode, 0 when there is none.
// The text ends at its first NUL byte or at its end, whichever comes first.
int FindText(std::string_view text, std::string_view pattern, int mode);

// ExtractToken delimiter indices: 0 space, 1 '.', 2 ',', 3 '/', 4 '-', 5 ':', 6 '*', 7 carriage return, 8 end of
// text. Adding 10 (kMandatory) makes the delimiter mandatory: a text without it gives -1.
enum TokenDelimiter : int {
    kTokSpace = 0, kTokDot = 1, kTokComma = 2, kTokSlash = 3, kTokDash = 4,
    kTokColon = 5, kTokStar = 6, kTokCr = 7, kTokEnd = 8,
    kTokMandatory = 10,
};

// The largest token ExtractToken hands out. The device's line format never produces longer tokens; a longer
// one is cut to this length (the rest is not copied) instead of overrunning the caller's buffer.
constexpr int kMaxTokenLength = 127;

// Copies the text before the selected delimiter into token and returns its length, or -1 when a mandatory
// delimiter is missing or the index is not in the table. Tokens are cut at kMaxTokenLength.
int ExtractToken(std::string_view source, std::string& token, int delimiterIndex);

// 0 when both texts are equal ignoring ASCII case, else the difference of the folded bytes (0-255 each) at the
// first mismatch. A text ends at its end or at its first NUL.
int CompareNoCase(std::string_view a, std::string_view b);

// 1 when "Password: " (exact case, with the space) occurs in the first length bytes of text, else 0.
int HasPasswordPrompt(std::string_view text, int length);

// The text up to its first NUL (replies are NUL-terminated copies; views over them may be longer).
std::string_view UntilNul(std::string_view text);

}  // namespace kvx::link
