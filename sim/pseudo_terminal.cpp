/*
 * Opens a pseudo-terminal pair for the serial console: it opens and unlocks the master, opens the
 * slave through its path, sets the slave to raw mode at 115200 baud, and makes the master
 * non-blocking. Each failing call throws std::system_error with errno and that call's name.
 */
#include "sim/pseudo_terminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>

#include <cerrno>
#include <system_error>

namespace kvx::sim {
namespace {

// Must be called right after the failing call, before anything else can overwrite errno.
[[noreturn]] void fail(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

}  // namespace

PseudoTerminal openPseudoTerminal() {
    PseudoTerminal pty;
    pty.master = UniqueFd(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!pty.master) fail("posix_openpt");
    if (::grantpt(pty.master.get()) != 0) fail("grantpt");
    if (::unlockpt(pty.master.get()) != 0) fail("unlockpt");
    char path[256];
    if (::ptsname_r(pty.master.get(), path, sizeof path) != 0) fail("ptsname_r");
    pty.slavePath = path;

    pty.slave = UniqueFd(::open(path, O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!pty.slave) fail("open pty slave");
    termios raw{};
    if (::tcgetattr(pty.slave.get(), &raw) != 0) fail("tcgetattr");
    ::cfmakeraw(&raw);
    ::cfsetispeed(&raw, B115200);
    ::cfsetospeed(&raw, B115200);
    if (::tcsetattr(pty.slave.get(), TCSANOW, &raw) != 0) fail("tcsetattr");

    // Reads the current flags first so that adding O_NONBLOCK keeps O_RDWR and O_CLOEXEC.
    const int flags = ::fcntl(pty.master.get(), F_GETFL);
    if (flags < 0 || ::fcntl(pty.master.get(), F_SETFL, flags | O_NONBLOCK) != 0) fail("fcntl O_NONBLOCK");
    return pty;
}

}  // namespace kvx::sim
