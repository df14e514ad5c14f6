#include "core/qtsinglecoreapplication.h"

#include "settings/privatefolder.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSysInfo>

#include <cerrno>
#include <csignal>

#include <unistd.h>

namespace {

// A message on the socket: its UTF-8 bytes as a QByteArray in a QDataStream;
// the receiver answers with one byte once it has emitted the signal.
constexpr char ackByte = 'k';

// A lock whose process is gone, or that names none (cut short when written).
bool lockIsStale(const QLockFile &lock)
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application))
        return true;
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return false;
    return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

QtSingleCoreApplication::QtSingleCoreApplication(int &argc, char **argv)
    : QApplication(argc, argv)
    , instanceId(instanceIdFor(QCoreApplication::applicationFilePath()))
{
    const QString folder = privateRuntimeDir();
    if (folder.isEmpty()) {
        primary = true;
        return;
    }
    const QString base = QDir(folder).filePath(instanceId);
    socketPath = socketPathFor(QCoreApplication::applicationFilePath());
    lock = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
    // A copy that crashed leaves its lock behind; QLockFile sees that its
    // process is gone and takes the lock over.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        becomePrimary();
    } else if (lock->error() != QLockFile::LockFailedError) {
        // Only a lock held by a live copy means there is one to talk to.
        qWarning("QtSingleCoreApplication: cannot create %s; running without the single-copy guard",
                 qPrintable(lock->fileName()));
        primary = true;
    } else if (lockIsStale(*lock)) {
        // Taking a stale lock over writes a new one, which a full folder
        // refuses; that is no second copy.
        qDebug("QtSingleCoreApplication: cannot take over the stale lock %s; running without the "
               "single-copy guard",
               qPrintable(lock->fileName()));
        primary = true;
    }
}

QtSingleCoreApplication::~QtSingleCoreApplication()
{
    if (server)
        server->close();
}

QString QtSingleCoreApplication::instanceIdFor(const QString &executablePath)
{
    const QByteArray hash =
        QCryptographicHash::hash(executablePath.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("kairo-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash.left(16)));
}

// Without a trusted folder the caller runs without the single-copy guard,
// since a second copy harms less than refusing to start or trusting that
// folder.
QString QtSingleCoreApplication::privateRuntimeDir()
{
    return kairo::privatefolder::forLock();
}

QString QtSingleCoreApplication::socketPathFor(const QString &executablePath)
{
    const QString folder = privateRuntimeDir();
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(instanceIdFor(executablePath) + QStringLiteral(".sock"));
}

bool QtSingleCoreApplication::isRunning() const
{
    return !primary;
}

void QtSingleCoreApplication::becomePrimary()
{
    primary = true;
    // We hold the lock, so any socket of that name is left from a crash.
    QLocalServer::removeServer(socketPath);
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(socketPath))
        qWarning("QtSingleCoreApplication: cannot listen on %s: %s", qPrintable(socketPath),
                 qPrintable(server->errorString()));
    connect(server, &QLocalServer::newConnection, this, &QtSingleCoreApplication::acceptConnection);
}

void QtSingleCoreApplication::acceptConnection()
{
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QDataStream in(socket);
            in.startTransaction();
            QByteArray utf8;
            in >> utf8;
            if (!in.commitTransaction())
                return; // wait for the rest
            socket->disconnect(this);
            const QByteArray prefix(commandPrefix);
            if (utf8.startsWith(prefix) && commandHandler) {
                answer(socket, commandHandler(utf8.mid(prefix.size())));
                return;
            }
            emit messageReceived(QString::fromUtf8(utf8));
            socket->write(&ackByte, 1);
            socket->flush();
        });
    }
}

void QtSingleCoreApplication::answer(QLocalSocket *socket, const QByteArray &reply)
{
    QByteArray frame(1, ackByte);
    QDataStream out(&frame, QIODevice::WriteOnly | QIODevice::Append);
    out << reply;
    socket->write(frame);
    socket->flush();
}

namespace {

bool sendFrame(QLocalSocket &socket, const QByteArray &utf8, int timeout)
{
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    out << utf8;
    socket.write(frame);
    return socket.waitForBytesWritten(timeout);
}

} // namespace

std::optional<QByteArray> QtSingleCoreApplication::askRunningCopy(const QString &socketPath,
                                                                  const QByteArray &command,
                                                                  int timeout)
{
    if (socketPath.isEmpty())
        return std::nullopt;
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeout)
        || !sendFrame(socket, QByteArray(commandPrefix) + command, timeout))
        return std::nullopt;
    QByteArray received;
    // The ack byte, then the answer as a stream frame; a copy that only
    // knows plain messages sends the ack alone.
    while (socket.waitForReadyRead(timeout) || socket.bytesAvailable() > 0) {
        received += socket.readAll();
        if (received.isEmpty() || received.at(0) != ackByte)
            return std::nullopt;
        QDataStream in(received.mid(1));
        QByteArray reply;
        in >> reply;
        if (in.status() == QDataStream::Ok)
            return reply;
        if (socket.state() != QLocalSocket::ConnectedState)
            break;
    }
    return std::nullopt;
}

bool QtSingleCoreApplication::sendMessage(const QString &message, int timeout)
{
    if (primary)
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeout))
        return false;
    if (!sendFrame(socket, message.toUtf8(), timeout))
        return false;
    if (!socket.waitForReadyRead(timeout))
        return false;
    return socket.read(1) == QByteArray(1, ackByte);
}
