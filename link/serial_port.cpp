/*
 * Opens a serial device exclusively in raw mode and runs one reader thread that blocks in poll on
 * the device and on a stop eventfd. The thread reads fd_ while the port is open, so close() must
 * wake and join it before the descriptors go away. open() calls close() first, so reopening resets
 * all state.
 */
#include "link/serial_port.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/deadline.h"

namespace kvx::link {

SerialPort::SerialPort(BytesHandler onBytes, HangupHandler onHangup)
    : onBytes_(std::move(onBytes)), onHangup_(std::move(onHangup)) {}

SerialPort::~SerialPort() { close(); }

namespace {

// Starts from a copy of the device's own settings, so fields not named here keep their values;
// VMIN and VTIME of 0 make read return at once with whatever is waiting.
termios LineSettings(termios t) {
    cfmakeraw(&t);
    cfsetispeed(&t, B115200);
    cfsetospeed(&t, B115200);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CREAD | CLOCAL;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return t;
}

}  // namespace

int SerialPort::open(const std::string& devicePath) {
    close();
    openError_ = 0;
    openLockHeld_ = false;
    const int fd = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        openError_ = errno;
        return kCannotOpen;
    }
    // No sharing: another holder of the port (this process or another) makes the open fail.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        openError_ = errno;
        // True only for EWOULDBLOCK, which means another open holds the lock; any other flock
        // error leaves it false.
        openLockHeld_ = openError_ == EWOULDBLOCK;
        ::close(fd);
        return kCannotOpen;
    }
    termios wanted{};
    // The comma operator builds the wanted settings only after tcgetattr succeeded, so original_
    // holds the pre-open state that close() restores.
    if (::tcgetattr(fd, &original_) != 0 || (wanted = LineSettings(original_), ::tcsetattr(fd, TCSANOW, &wanted)) != 0) {
        openError_ = errno;
        ::close(fd);
        return kSettingsRefused;
    }
    ::ioctl(fd, TIOCEXCL);
    // Set before setControlLines and the thread start, which both use fd_.
    fd_ = fd;
    setControlLines(true);

    stopEvent_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stopEvent_ < 0) {
        // With fd_ already set, close() also lowers the lines, restores the settings and closes
        // the device.
        close();
        return kNoThread;
    }
    try {
        reader_ = std::thread([this] { readerLoop(); });
    } catch (const std::system_error&) {
        close();
        return kNoThread;
    }
    return kOpened;
}

void SerialPort::readerLoop() {
    bool hungUp = false;
    char chunk[4096];
    for (;;) {
        // After a hang-up the port is no longer watched (a negative descriptor is skipped by poll, which would
        // otherwise report the hang-up again at once, for ever): only the stop event ends the thread.
        pollfd fds[2] = {{stopEvent_, POLLIN, 0}, {hungUp ? -1 : fd_, POLLIN, 0}};
        const int ready = ::poll(fds, 2, -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // The stop event is checked first, so close() ends the thread even while data is pending.
        if (fds[0].revents) break;
        if (hungUp) continue;
        if (fds[1].revents & POLLIN) {
            const ssize_t n = ::read(fd_, chunk, sizeof chunk);
            if (n > 0) {
                onBytes_(chunk, static_cast<std::size_t>(n));
                continue;
            }
            // A read of 0 or any other error falls through and is treated as a hang-up.
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        } else if (!(fds[1].revents & (POLLHUP | POLLERR | POLLNVAL))) {
            continue;
        }
        // Once hungUp is set, the device is no longer polled, so onHangup_ runs at most once per
        // open.
        hungUp = true;
        onHangup_();
    }
}

int SerialPort::write(std::string_view data) {
    if (fd_ < 0) return -1;
    // For example, 100 bytes give 10 * 100 + 1000 = 2000 ms.
    const platform::Deadline deadline(std::chrono::milliseconds(10 * static_cast<long long>(data.size()) + 1000));
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd_, data.data() + done, data.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) return -1;
        if (deadline.expired()) return -1;
        pollfd pfd{fd_, POLLOUT, 0};
        ::poll(&pfd, 1, static_cast<int>(deadline.remaining().count()));
    }
    // A write that runs past the deadline returns -1, even if some bytes were already sent.
    return static_cast<int>(done);
}

void SerialPort::setControlLines(bool raise) {
    int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd_, raise ? TIOCMBIS : TIOCMBIC, &lines);
}

int SerialPort::close() {
    if (reader_.joinable()) {
        const std::uint64_t one = 1;
        // Writing 1 makes the eventfd readable, which wakes poll; the join comes before any
        // descriptor is closed.
        [[maybe_unused]] const ssize_t n = ::write(stopEvent_, &one, sizeof one);
        reader_.join();
    }
    if (stopEvent_ >= 0) {
        ::close(stopEvent_);
        stopEvent_ = -1;
    }
    if (fd_ >= 0) {
        setControlLines(false);
        ::tcsetattr(fd_, TCSANOW, &original_);
        ::close(fd_);
        fd_ = -1;
    }
    return 1;
}

}  // namespace kvx::link
