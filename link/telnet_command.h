// Telnet commands in a received or sent byte stream, each taken at its own length:
//   IAC IAC                        the data byte 255
//   IAC NOP|DM|BRK|IP|AO|AYT|EC|EL|GA (241-249), IAC SE (240), or IAC and any other byte
//                                  two bytes
//   IAC WILL|WONT|DO|DONT option   three bytes
//   IAC SB ... IAC SE              a subnegotiation, up to and with its IAC SE (IAC IAC inside it is a 255 of
//                                  its data), or cut after kMaxKept bytes
// A command may be cut by a read anywhere; the scanner keeps its state between bytes.
#pragma once

#include <cstddef>
#include <string>

namespace kvx::link {

inline constexpr unsigned char kTelnetIac = 0xFF;

class TelnetScanner {
  public:
    enum class Step {
        Data,     // the byte is data (data() says which: IAC IAC gives 255)
        Partial,  // the byte belongs to a command that is not complete yet
        Command,  // the byte completes a command (command() holds its bytes)
    };

    Step take(unsigned char byte);

    unsigned char data() const { return data_; }
    // The bytes of the command just completed.
    const std::string& command() const { return command_; }
    // True while a command has begun and not ended.
    bool inCommand() const { return state_ != State::Idle; }

    static constexpr std::size_t kMaxKept = 64;

  private:
    enum class State { Idle, Iac, Option, Sub, SubIac };

    State state_ = State::Idle;
    unsigned char data_ = 0;
    std::string command_;
};

}  // namespace kvx::link
