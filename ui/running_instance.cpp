/*
 * Runs both sides of the second-start handshake over a QLocalSocket whose path comes from the
 * instance lock file. The first instance opens an InstanceDoor; for each line "front\n" it reads,
 * bringToFront picks a window, and the reply is "raised" or "no window". A second start calls
 * BringRunningInstanceToFront, which sends that request and succeeds only on "raised" within one
 * shared deadline. When it fails, RunningInstanceMessage names the lock's holder for the user.
 */
#include "ui/running_instance.h"

#include <QApplication>
#include <QLocalSocket>
#include <QWidget>

#include "platform/deadline.h"
#include "platform/instance_lock.h"
#include "platform/lock_holder.h"

namespace kvx::ui {

namespace {

constexpr const char* kRequest = "front\n";
constexpr const char* kRaised = "raised";
constexpr const char* kNoWindow = "no window";

// Only the extension of the lock file's path is swapped, so the socket shares the lock's per-user,
// per-program location.
QString SocketPath(std::string_view mutexName) {
    std::filesystem::path path = platform::InstanceLock::lockFilePath(mutexName);
    path.replace_extension(".socket");
    return QString::fromStdString(path.string());
}

}  // namespace

InstanceDoor::InstanceDoor(QWidget* mainWindow) : mainWindow_(mainWindow) {
    // UserAccessOption limits connections to the same user.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &InstanceDoor::answer);
}

bool InstanceDoor::open(std::string_view mutexName) {
    const QString path = SocketPath(mutexName);
    // The caller holds the lock: a socket file left there belongs to an instance that has ended.
    QLocalServer::removeServer(path);
    return server_.listen(path);
}

void InstanceDoor::answer() {
    while (QLocalSocket* client = server_.nextPendingConnection()) {
        // Each client socket frees itself on disconnect; nothing else keeps it.
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, this, [this, client] {
            // A partial line returns here and is retried on the next readyRead; any full line
            // other than the request is answered "no window" without raising anything.
            if (!client->canReadLine()) return;
            const bool raised = client->readLine() == QByteArray(kRequest) && bringToFront();
            client->write(QByteArray(raised ? kRaised : kNoWindow) + '\n');
            client->flush();
        });
    }
}

bool InstanceDoor::bringToFront() {
    // A minimised main window is restored even when an open modal dialog becomes the target.
    if (mainWindow_ && mainWindow_->isVisible() && mainWindow_->isMinimized()) mainWindow_->showNormal();
    QWidget* target = QApplication::activeModalWidget();
    if (!target && mainWindow_ && mainWindow_->isVisible()) target = mainWindow_;
    if (!target) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) {
                target = window;
                break;
            }
        }
    }
    if (!target) return false;
    if (target->isMinimized()) target->showNormal();
    target->raise();
    target->activateWindow();
    return true;
}

bool BringRunningInstanceToFront(std::string_view mutexName, std::chrono::milliseconds timeout) {
    // One deadline covers both connecting and reading the reply, so the default 10000 ms bounds
    // the whole exchange, not each step.
    const platform::Deadline deadline(timeout);
    QLocalSocket socket;
    socket.connectToServer(SocketPath(mutexName));
    if (!socket.waitForConnected(static_cast<int>(deadline.remaining().count()))) return false;
    socket.write(kRequest);
    // The reply may arrive in pieces; each wait uses only the time still left until a whole line
    // is buffered.
    while (!socket.canReadLine()) {
        if (deadline.expired() || !socket.waitForReadyRead(static_cast<int>(deadline.remaining().count())))
            return false;
    }
    return socket.readLine().trimmed() == QByteArray(kRaised);
}

QString RunningInstanceMessage(std::string_view mutexName) {
    const std::filesystem::path lockFile = platform::InstanceLock::lockFilePath(mutexName);
    const long pid = platform::FlockHolder(lockFile);
    QString holder = QString::fromStdString(lockFile.string());
    // A pid of 0 leaves the lock file's path as the holder; otherwise, for example, process name
    // "app" with pid 1234 gives "app、PID 1234".
    if (pid != 0) {
        const std::string name = platform::ProcessName(pid);
        holder = (name.empty() ? QString() : QString::fromStdString(name) + QStringLiteral("、")) +
                 QStringLiteral("PID %1").arg(pid);
    }
    return QStringLiteral("既に起動しています。\r\n起動中のウィンドウを前面に出せませんでした（%1）")
        .arg(holder);
}

}  // namespace kvx::ui
