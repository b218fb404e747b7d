#include "link/telnet_command.h"

namespace kvx::link {

namespace {

constexpr unsigned char kSe = 240, kSb = 250, kWill = 251, kDont = 254;

}  // namespace

TelnetScanner::Step TelnetScanner::take(unsigned char byte) {
    const auto keep = [&] {
        if (command_.size() < kMaxKept) command_.push_back(static_cast<char>(byte));
    };
    switch (state_) {
        case State::Idle:
            if (byte != kTelnetIac) {
                data_ = byte;
                return Step::Data;
            }
            command_.assign(1, static_cast<char>(byte));
            state_ = State::Iac;
            return Step::Partial;
        case State::Iac:
            if (byte == kTelnetIac) {
                state_ = State::Idle;
                command_.clear();
                data_ = byte;
                return Step::Data;
            }
            keep();
            if (byte >= kWill && byte <= kDont) {
                state_ = State::Option;
                return Step::Partial;
            }
            if (byte == kSb) {
                state_ = State::Sub;
                return Step::Partial;
            }
            state_ = State::Idle;
            return Step::Command;
        case State::Option:
            keep();
            state_ = State::Idle;
            return Step::Command;
        case State::Sub:
            keep();
            if (byte == kTelnetIac) state_ = State::SubIac;
            // A subnegotiation that never ends (noise, a broken peer) would swallow the session: past
            // kMaxKept bytes it is taken as ended.
            if (command_.size() >= kMaxKept) {
                state_ = State::Idle;
                return Step::Command;
            }
            return Step::Partial;
        case State::SubIac:
            keep();
            if (byte == kSe) {
                state_ = State::Idle;
                return Step::Command;
            }
            // IAC IAC inside a subnegotiation is one 255 of its data; anything else goes on with it too.
            state_ = State::Sub;
            return Step::Partial;
    }
    return Step::Partial;
}

}  // namespace kvx::link
