// Which text on the wire is secret, masked where it stands, for every output that shows traffic (the session
// log, kvxctl send's replies). A secret is found by what the line means, never by searching for a value:
//   - the value of a secret key in a show reply: a line whose text starts with the key ("password:",
//     "admin_password:", "key0:"), only inside the block under the key's heading when it names one ("send:"
//     under "password", not under "user_id"), whatever stands before the text (spaces, TABs, NUL bytes,
//     telnet commands, the prompt "#" or ">" that the device's echo of a command follows). A block is the
//     lines indented deeper than its heading, a line of one word;
//   - the password slot of a password command (password_command.h), received (the device's echo) or sent,
//     matched as the device reads a command: any case, runs of blanks, leading blanks.
// The login password is not found here: its write is masked whole (MaskedWholeLine).
//
// The mask reads a stream: bytes come in pieces cut anywhere (a read, a time-out, a retry, the other
// direction's traffic in between), and a line is decided by its start, not by the piece it came in. feed()
// gives back what can be shown now: the bytes of a line are held back while its start could still become a
// secret key or a password command ("pa" may become "password:"); once a line is known to hold a secret, its
// value is written as "********" (once, kMaskedText) and every byte of it up to the line's end is dropped,
// however many pieces it takes. A line ends at CR or LF; an LF or NUL right behind a CR belongs to that line
// end. finish() gives back what is still held when the stream ends. An empty value stays empty.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/telnet_command.h"

namespace kvx::link {

struct SecretKey {
    std::string key;    // the line's text ("  send:"); blanks before it are not needed on the wire
    std::string block;  // the heading of the block the line must be in; empty: any line
};

class SecretMask {
  public:
    // What becomes of telnet commands in the stream: none expected (every byte is data), kept in the output
    // as they came (a session log names them), or dropped from it (replies shown to a user).
    enum class Telnet { None, Kept, Dropped };

    SecretMask() = default;
    explicit SecretMask(std::vector<SecretKey> keys, Telnet telnet = Telnet::None);

    void setKeys(std::vector<SecretKey> keys);
    void setTelnet(Telnet telnet) { telnet_ = telnet; }
    // While set, the lines whose text starts are shown as they are (a getdata's items are the archive's
    // text); a line whose text has begun keeps what it was decided to be.
    void setPlain(bool plain) { plain_ = plain; }

    // The next piece of the stream; what of it (and of what was held) can be shown now, masked.
    std::string feed(std::string_view bytes);
    // The stream ended: what was held, as the end of its line; the next byte starts a new line.
    std::string finish();
    // A whole text, masked (feed and finish).
    std::string text(std::string_view text);

  private:
    enum class Phase {
        Lead,       // before the line's text: blanks, NUL, a prompt
        Candidate,  // the text so far could still become a key or a password command: held back
        Shown,      // the line holds no secret: shown as it comes
        Index,      // a password command's index, user or interface word: shown
        BeforeValue,  // blanks before a value: shown
        Value,      // the secret: dropped up to the line's end
    };
    struct Pattern {
        std::string text;  // lowercase, one blank between words; a password command's words end in one
        std::string block;
        bool indexed;  // a password command whose words are followed by one more before the password
    };

    void take(std::string_view raw, bool isData, unsigned char data, std::string& out);
    void takeData(std::string_view shown, unsigned char data, std::string& out);
    void decideCandidate(std::string& out);
    void endLine();
    std::string shownForm(std::string_view raw, bool isData, unsigned char data) const;

    std::vector<Pattern> patterns_;
    Telnet telnet_ = Telnet::None;
    TelnetScanner scanner_;
    std::string unit_;  // raw bytes of the telnet unit being read
    bool plain_ = false;
    Phase phase_ = Phase::Lead;
    bool afterCr_ = false;      // the last data byte was a CR ending a line
    std::size_t leadBlanks_ = 0;             // blanks in the line's lead
    bool afterPrompt_ = false;               // the line's lead holds a prompt
    std::optional<std::size_t> headingIndent_;  // the lead blanks of the heading line; none outside a block
    std::string normalized_;    // the line's text, lowercase, blanks folded
    std::string held_;          // what is held back, as it will be shown
    std::string heading_;       // the heading of the block the current line is in; empty outside a block
    bool indexWord_ = false;    // a password command's index word has begun
};

// A write that is a secret as a whole (the login password): its text before the line end as kMaskedText.
std::string MaskedWholeLine(std::string_view bytes);

}  // namespace kvx::link
