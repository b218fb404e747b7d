// One running instance per user and program, and a second start that brings it to the front.
//
// The first instance holds the program's single-instance lock (platform/instance_lock.h) and listens on a
// local socket beside it: the lock file's path with ".socket" in place of ".lock", so one per user and
// program. A second start that finds the lock taken connects there and asks for the front. The first
// instance restores its main window when it is minimised and brings forward the window the user works in:
// an open modal dialog (the port dialog, a message box, a settings sheet), else the main window, else any
// other window it shows (the waiting window); it raises and activates that window and answers. The second
// start then ends without a window of its own.
//
// Where that cannot work (the holder shows no window, does not listen, or does not answer in time), the
// second start says why it ends instead of vanishing: RunningInstanceMessage() gives "既に起動しています。"
// and, on the line below, the holder's name and process id as the system lists the lock.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <string_view>

class QWidget;

namespace kvx::ui {

class InstanceDoor final : public QObject {
    Q_OBJECT

  public:
    // mainWindow: the window brought to the front when no modal dialog is open.
    explicit InstanceDoor(QWidget* mainWindow);

    // Listens beside the lock named mutexName, which the caller holds. False when it cannot listen: the
    // program runs as before, and a second start then says why it ends.
    bool open(std::string_view mutexName);

  private:
    void answer();
    // True when a window was brought to the front.
    bool bringToFront();

    QPointer<QWidget> mainWindow_;
    QLocalServer server_;
};

// Asks the holder of the lock mutexName to come to the front; true when it answered that it did.
bool BringRunningInstanceToFront(std::string_view mutexName,
                                 std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));

// What a second start shows when the running instance did not come to the front.
QString RunningInstanceMessage(std::string_view mutexName);

}  // namespace kvx::ui
