// DeviceExchange: how the engine talks to the device, one command at a time.
//
// The engine never reaches the link directly: every load and store takes a DeviceExchange, so the programs
// pass LinkExchange over the process-wide link (kvx::link::ProcessLink()) and tests pass a scripted exchange
// that answers from recorded replies and records what was sent. send() returns 1 when the command succeeded
// (the terminator arrived without an error word) and anything else on failure; reply() is the reply to the
// last command until the next send().
//
// Adding an area needs nothing here; its table names the commands and the engine sends them through this.
#pragma once

#include <string_view>

namespace kvx::link {
class Link;
}

namespace kvx::settings {

// Time-outs of the exchanges (milliseconds).
constexpr unsigned kPageTimeoutMs = 10000;  // show and set commands of the pages
constexpr unsigned kShortTimeoutMs = 3000;  // "show version", the initialise commands, the password read

class DeviceExchange {
  public:
    virtual ~DeviceExchange() = default;
    virtual int send(std::string_view command, unsigned timeoutMs, unsigned expectCode) = 0;
    virtual std::string_view reply() const = 0;
};

// The exchange over a real link.
class LinkExchange final : public DeviceExchange {
  public:
    explicit LinkExchange(link::Link& link) : link_(link) {}
    int send(std::string_view command, unsigned timeoutMs, unsigned expectCode) override;
    std::string_view reply() const override;

  private:
    link::Link& link_;
};

}  // namespace kvx::settings
