// A serial port on a POSIX terminal device, with one reader thread.
//
// open() applies the device's line settings (115200 bit/s, 8 data bits, no parity, one stop bit, raw, no
// flow control), raises DTR and RTS where the device has them, and starts the reader thread; the thread hands
// every burst of received bytes to the owner's callback and reports a hang-up (the far end went away) once.
// close() stops the thread through an event, waits for it, lowers DTR and RTS, restores the settings the port
// had before and closes the device. The port is opened exclusively: a second open, from this or another
// process, fails as a port in use.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <termios.h>
#include <thread>

namespace kvx::link {

class SerialPort {
public:
    using BytesHandler = std::function<void(const char* data, std::size_t size)>;
    using HangupHandler = std::function<void()>;

    // Results of open().
    static constexpr int kOpened = 1;
    static constexpr int kCannotOpen = -1;
    static constexpr int kSettingsRefused = -2;
    static constexpr int kNoThread = -3;

    SerialPort(BytesHandler onBytes, HangupHandler onHangup);
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    int open(const std::string& devicePath);
    // Writes all bytes within 10 ms per byte plus one second; the count written, or -1.
    int write(std::string_view data);
    // 1 when closed (or nothing was open).
    int close();
    bool isOpen() const { return fd_ >= 0; }
    // Why the last open() failed: the system's error number, and whether the device opened but its lock was
    // held by another open (this process's or another's).
    int lastOpenError() const { return openError_; }
    bool lastOpenLockHeld() const { return openLockHeld_; }

private:
    void readerLoop();
    void setControlLines(bool raise);

    BytesHandler onBytes_;
    HangupHandler onHangup_;
    int fd_ = -1;
    int stopEvent_ = -1;
    termios original_{};
    std::thread reader_;
    int openError_ = 0;
    bool openLockHeld_ = false;
};

}  // namespace kvx::link
