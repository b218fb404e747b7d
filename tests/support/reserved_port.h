// ReservedPort: a loopback TCP port held for a test by a socket bound to it and never listening. The system
// chooses the port (bind to port 0) and the test reads it back, so no other process can be given it between
// the choice and its use.
//
// closed(): nobody can listen on the port while the object lives, so connecting to it is refused.
// forServer(): kept for a server the test starts on that port; only a listener that sets SO_REUSEADDR before
// its bind (as kvx-sim's does) can take it meanwhile, and the system gives it to no one asking for any port.
#pragma once

#include <string>

namespace kvx::testing {

class ReservedPort {
  public:
    static ReservedPort closed() { return ReservedPort(false); }
    static ReservedPort forServer() { return ReservedPort(true); }

    ReservedPort(ReservedPort&& other) noexcept;
    ReservedPort& operator=(ReservedPort&&) = delete;
    ~ReservedPort();

    int port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

  private:
    // Throws std::runtime_error when no socket can be bound.
    explicit ReservedPort(bool reuseAddress);

    int fd_ = -1;
    int port_ = 0;
};

}  // namespace kvx::testing
