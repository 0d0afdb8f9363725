#include "app/Instance.h"

#include "platform/ProgramFolder.h"

#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#include <algorithm>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vopa {

namespace {

constexpr char kMagic[4] = {'v', 'o', 'p', 'a'};
constexpr quint32 kVersion = 1;
constexpr qint64 kHeaderBytes = 12;

// The paths in the file system's own encoding, each ended by a NUL (which
// no path holds).
QByteArray EncodeFiles(const QStringList& files)
{
    QByteArray body;
    for (const QString& f : files) body += QFile::encodeName(f) + '\0';
    return body;
}

QStringList DecodeFiles(const QByteArray& body)
{
    QStringList files;
    for (const QByteArray& f : body.split('\0'))
        if (!f.isEmpty()) files << QFile::decodeName(f);
    return files;
}

// The process at the other end of the connection runs as this user.
bool SameUser(QLocalSocket& socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
    return peer.uid == geteuid();
}

// What sits at path, links not followed; false when nothing does.
bool Status(const QString& path, struct stat& st) { return lstat(QFile::encodeName(path).constData(), &st) == 0; }

}  // namespace

QString InstanceFolder()
{
    const QString runtime = UserRuntimeFolder();
    if (!runtime.isEmpty()) return runtime;
    // No runtime folder of the user's own: one in the cache folder.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!QDir::isAbsolutePath(cache) || !QDir().mkpath(cache)) return QString();
    const QString dir = QDir::cleanPath(cache + QStringLiteral("/vopa"));
    const QByteArray name = QFile::encodeName(dir);
    mkdir(name.constData(), 0700);
    struct stat st {};
    // A folder of the user's made with a wider mode is narrowed.
    if (Status(dir, st) && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 0777) != 0700)
        chmod(name.constData(), 0700);
    return IsPrivateFolder(dir) ? dir : QString();
}

void SettleRuntimeFolder()
{
    if (!UserRuntimeFolder().isEmpty()) return;
    const QString dir = InstanceFolder();
    if (!dir.isEmpty()) qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
}

QString InstanceLockPath()
{
    const QString dir = InstanceFolder();
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/vopa.lock");
}

QString InstanceSocketPath()
{
    const QString dir = InstanceFolder();
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/vopa.socket");
}

InstanceLock TakeInstanceLock(QLockFile& lock)
{
    const QString path = lock.fileName();
    if (path.isEmpty()) return InstanceLock::Unusable;
    // Only the user's own file is a lock; another user's is never read.
    struct stat st {};
    if (Status(path, st) && (!S_ISREG(st.st_mode) || st.st_uid != geteuid())) return InstanceLock::Unusable;
    // A lock is stale only when its process is gone, never by its age.
    lock.setStaleLockTime(0);
    if (lock.tryLock(0)) return InstanceLock::Mine;
    // Only a lock held by a running program refuses the start; a folder
    // that cannot hold the lock does not keep the user out.
    return lock.error() == QLockFile::LockFailedError ? InstanceLock::HeldByAnother : InstanceLock::Unusable;
}

QStringList CommandLineFiles(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tintaro: 그림 파일을 열어 그리고 편집합니다."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("파일"), QStringLiteral("열 그림 파일 (BMP, GIF, JPEG, PNG)"),
                                 QStringLiteral("[파일...]"));
    parser.process(arguments);
    QStringList files;
    for (const QString& f : parser.positionalArguments())
        if (!f.isEmpty()) files << QFileInfo(f).absoluteFilePath();
    return files;
}

HandOver HandOverFiles(const QString& socketPath, const QStringList& files, int timeoutMs)
{
    QByteArray message(kMagic, sizeof kMagic);
    const QByteArray body = EncodeFiles(files);
    if (body.size() > InstanceServer::kMaxBytes) return HandOver::NotTaken;
    char numbers[8];
    qToBigEndian(kVersion, numbers);
    qToBigEndian(quint32(body.size()), numbers + 4);
    message += QByteArray(numbers, sizeof numbers) + body;

    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    for (;;) {
        // Only a socket of the user's own is spoken to.
        struct stat st {};
        if (Status(socketPath, st) && (!S_ISSOCK(st.st_mode) || st.st_uid != geteuid())) return HandOver::NotTaken;
        socket.connectToServer(socketPath);
        if (socket.waitForConnected(int(std::max<qint64>(deadline.remainingTime(), 1)))) break;
        // Nobody listens yet: the program holding the lock may be starting.
        if (deadline.hasExpired()) return HandOver::NotTaken;
        QThread::msleep(100);
    }
    // Nothing is sent before the listener is known to be the user's.
    if (!SameUser(socket)) {
        socket.abort();
        return HandOver::NotTaken;
    }
    socket.write(message);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(int(std::max<qint64>(deadline.remainingTime(), 1)))) return HandOver::NotTaken;
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < 16 &&
           socket.waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1))))
        answer += socket.readAll();
    if (answer == "OK\n") return HandOver::Taken;
    if (answer == "EXITING\n") return HandOver::Exiting;
    return HandOver::NotTaken;
}

InstanceServer::InstanceServer(QObject* parent) : QObject(parent)
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &InstanceServer::Accept);
}

bool InstanceServer::Listen(const QString& path)
{
    QLocalServer::removeServer(path);
    return server_.listen(path);
}

void InstanceServer::Accept()
{
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!SameUser(*socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        Read(socket);
    }
}

void InstanceServer::Read(QLocalSocket* socket)
{
    if (socket->bytesAvailable() < kHeaderBytes) return;
    const QByteArray head = socket->peek(kHeaderBytes);
    const quint32 version = qFromBigEndian<quint32>(head.constData() + 4);
    const quint32 length = qFromBigEndian<quint32>(head.constData() + 8);
    if (!head.startsWith(QByteArray(kMagic, sizeof kMagic)) || version != kVersion || length > kMaxBytes) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < kHeaderBytes + qint64(length)) return;
    socket->skip(kHeaderBytes);
    QStringList files = DecodeFiles(socket->read(length));
    // This program's current folder is not the sender's: whole paths only.
    files.removeIf([](const QString& f) { return !QDir::isAbsolutePath(f); });
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    socket->write(exiting_ ? "EXITING\n" : "OK\n");
    socket->flush();
    socket->disconnectFromServer();
    if (exiting_)
        emit ToldExiting();
    else
        emit FilesHandedOver(files);
}

}  // namespace vopa
